#pragma once
#include <functional>
#include <memory>
#include <string>

class AccountDriver;

// The one entry point for logins: holds the current driver (a driver that refuses every login
// until one is loaded) and hands it the login. One login attempt at a time: a second login
// before the first reported is ignored, so two taps in one frame make one attempt; loading
// another driver abandons the attempt in flight.
//
//   AccountManager::getInstance().load_driver(std::make_shared<AccountDriverTourist>());
//   AccountManager::getInstance().login(on_success, on_failure);
//   AppGlobals::instance().set_player_id(AccountManager::getInstance().get_server_account());
class AccountManager {
public:
    using Callback = std::function<void()>;

    static AccountManager& getInstance();
    // A new login driver of the platform: 1 the chat app's, 2 the messenger's, any other the tourist's.
    static std::shared_ptr<AccountDriver> make_driver(int platform);

    // Unloads the current driver, makes driver current and loads it.
    void load_driver(std::shared_ptr<AccountDriver> driver);
    void login(Callback on_success, Callback on_failure);
    // Unloads the current driver and logs it out; it stays current.
    void logout();
    std::string get_server_account() const;
    AccountDriver* driver() const { return driver_.get(); }
    bool is_logging_in() const { return attempt_ != 0; }

private:
    AccountManager();
    std::shared_ptr<AccountDriver> driver_;
    // The attempt in flight (0: none); an answer of an older attempt is dropped.
    unsigned long attempt_ = 0;
    unsigned long attempts_ = 0;
};
