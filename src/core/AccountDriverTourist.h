#pragma once
#include "core/AccountDriver.h"

// The device account's login. Once the server has given this device a tourist account, every
// later login uses it without a server call, so it works offline.
class AccountDriverTourist : public AccountDriver {
public:
    // Seconds after a new server account until its head and nickname are set on the profile
    // (the caller reads the account's profile in between).
    static constexpr double kProfileDelay = 1.0;

    void login(Callback on_success, Callback on_failure) override;
    std::string get_server_account() const override { return account_data_.tourist_server_account; }

private:
    void on_server_login(int status, const engine::Value& answer, int avatar, const std::string& nick_name,
                         const Callback& on_success, const Callback& on_failure);
};
