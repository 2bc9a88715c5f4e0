#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Value.h"

class Orka_Interface;

// The contract of a login driver and what every driver shares: the device's account record
// (the file "account_data"), the device ids, and the wake-up poll that acts on the SDK's
// wake-up results. A driver lives in a shared_ptr, so that a server answer or an SDK result that
// arrives after the driver was replaced finds it gone and does nothing.
//
//   auto driver = std::make_shared<AccountDriverTourist>();
//   AccountManager::getInstance().load_driver(driver);   // on_load: the record, the poll
//   AccountManager::getInstance().login(on_success, on_failure);
class AccountDriver : public std::enable_shared_from_this<AccountDriver> {
public:
    using Callback = std::function<void()>;
    static constexpr const char* kFileName = "account_data";
    static constexpr double kWakeupInterval = 0.033;

    // The device's account record, one per device, shared by all drivers.
    struct AccountData {
        std::string tourist_server_account;
        std::string Yoki_server_account;
        std::string MV_server_account;
        int login_type = 0;
        std::string fast_account;
        std::string device_imei;
        // The file's fields this game does not read (a newer game's), written back as they were.
        engine::Value unknown = engine::Value::table();
    };
    // The last SDK result waiting for a poll.
    struct ResultInfo {
        bool awakened = false;
        int platform = 0;
        int callback_flag = 0;
    };

    AccountDriver();
    virtual ~AccountDriver();

    // Reads (or creates) the record, resets the results, makes the SDK wrapper, sets its
    // callbacks and starts the wake-up poll.
    virtual void on_load();
    // Stops the polls.
    virtual void on_unload();
    // Exactly one of the two callbacks runs, at once or later.
    virtual void login(Callback on_success, Callback on_failure) = 0;
    virtual void logout() {}
    // What stands in for a callback the caller left out.
    virtual void missing_callback(bool success) const {}
    // This platform's server account id, "" when it never signed in.
    virtual std::string get_server_account() const = 0;

    void check_wake_up();
    void on_orka_wakeup(int platform, int ret_code, const std::string& info);

    // Builds a fresh record with new device ids, keeps it and writes it.
    void init_account_data();
    // False (logged) when the file could not be written.
    bool save_account_data() const;
    // The record of the file, else of its previous generation; nothing when neither is readable.
    static std::optional<AccountData> load_account_data();
    static std::string get_device_id();
    static std::string get_device_imei();

    const AccountData& account_data() const { return account_data_; }
    const ResultInfo& wakeup_info() const { return wakeup_info_; }
    Orka_Interface* api() const { return api_.get(); }

    // What the login drivers need of the shell that is not theirs: the social avatar and nickname
    // update after a social server login. Unset, it only logs that it is not available yet.
    static void set_social_head(std::function<void()> update);

protected:
    virtual std::unique_ptr<Orka_Interface> make_api() const;
    // The record read from the file, or a new one written at once.
    void read_or_create_account_data();
    // The guid of a server login answer, when it is a usable account id.
    static std::optional<std::string> guid_of(const engine::Value& answer);
    static void update_social_head();
    template <class Self>
    std::weak_ptr<Self> weak_self() {
        return std::static_pointer_cast<Self>(shared_from_this());
    }

    AccountData account_data_;
    ResultInfo wakeup_info_;
    std::unique_ptr<Orka_Interface> api_;
};
