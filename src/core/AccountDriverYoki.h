#pragma once
#include "core/AccountDriverSocial.h"

// The messenger's login; it waits for the SDK's answer without a time limit.
class AccountDriverYoki : public AccountDriverSocial {
public:
    AccountDriverYoki();

protected:
    std::unique_ptr<Orka_Interface> make_api() const override;
};
