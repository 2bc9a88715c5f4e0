#pragma once
#include "core/AccountDriver.h"

// A login through the publisher's SDK (the messenger or the chat app): a reachability probe,
// the SDK login, then the server login with the SDK's open id. Offline, a stored account of the
// platform signs in without the SDK. Every attempt reports exactly one outcome: once it has
// reported, later SDK or server answers are dropped, and unloading the driver stops its poll.
class AccountDriverSocial : public AccountDriver {
public:
    static constexpr double kLoginPollInterval = 0.1;

    void on_load() override;
    void on_unload() override;
    void login(Callback on_success, Callback on_failure) override;
    void logout() override;
    // "Orka <platform> Login Success" / "... Failure" on the console.
    void missing_callback(bool success) const override;
    std::string get_server_account() const override;

    void on_orka_login(int platform, int ret_code, const std::string& info);
    // One run of the login poll.
    void check_login();
    const ResultInfo& login_info() const { return login_info_; }

protected:
    // What tells the two platforms apart.
    struct Platform {
        int number;                              // SDK platform, LOGIN_PLATFROM, account type, login_type
        std::string AccountData::*server_account;  // this platform's field of the record
        int poll_limit;                          // runs of the login poll before giving up; 0: none
        const char* name;                        // in the console lines of missing callbacks
    };
    explicit AccountDriverSocial(Platform platform) : platform_(platform) {}

private:
    struct Attempt {
        Callback on_success, on_failure;
        bool finished = false;
        int runs = 0;
    };
    void start_sdk_login();
    void server_login();
    void on_server_login(const std::shared_ptr<Attempt>& attempt, int status, const engine::Value& answer);
    void finish(bool success);
    void stop_poll();

    Platform platform_;
    ResultInfo login_info_;
    std::shared_ptr<Attempt> attempt_;
};
