#pragma once
#include "core/AccountDriverSocial.h"

// The chat app's login; it gives up when the SDK has not answered within 3 s.
class AccountDriverMarlo : public AccountDriverSocial {
public:
    // Runs of the 0.1 s login poll: 3 s.
    static constexpr int kPollLimit = 30;

    AccountDriverMarlo();

protected:
    std::unique_ptr<Orka_Interface> make_api() const override;
};
