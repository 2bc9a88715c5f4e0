#include "core/AccountManager.h"

#include "core/AccountDriverMarlo.h"
#include "core/AccountDriverTourist.h"
#include "core/AccountDriverYoki.h"
#include "engine/base/Log.h"

namespace {

// The driver before any was loaded: it refuses every login.
class DefaultDriver : public AccountDriver {
public:
    void on_load() override {}
    void on_unload() override {}
    void login(Callback, Callback on_failure) override {
        if (on_failure) on_failure();
    }
    std::string get_server_account() const override { return ""; }
};

}  // namespace

AccountManager::AccountManager() : driver_(std::make_shared<DefaultDriver>()) {}

// Never destroyed: its driver's clean-up reaches the director, which may be gone at exit.
AccountManager& AccountManager::getInstance() {
    static AccountManager* manager = new AccountManager;
    return *manager;
}

std::shared_ptr<AccountDriver> AccountManager::make_driver(int platform) {
    if (platform == 1) return std::make_shared<AccountDriverMarlo>();
    if (platform == 2) return std::make_shared<AccountDriverYoki>();
    return std::make_shared<AccountDriverTourist>();
}

void AccountManager::load_driver(std::shared_ptr<AccountDriver> driver) {
    if (!driver) driver = std::make_shared<DefaultDriver>();
    driver_->on_unload();
    attempt_ = 0;
    driver_ = std::move(driver);
    driver_->on_load();
}

void AccountManager::login(Callback on_success, Callback on_failure) {
    if (attempt_) {
        engine::log_detail("a login is already under way; this one is ignored");
        return;
    }
    const unsigned long attempt = attempt_ = ++attempts_;
    std::shared_ptr<AccountDriver> keep = driver_;  // the driver outlives a callback that replaces it
    auto finish = [this, attempt, driver = keep.get()](const Callback& cb, bool success) {
        if (attempt_ != attempt) return;
        attempt_ = 0;
        if (cb) cb();
        else driver->missing_callback(success);
    };
    keep->login([finish, on_success] { finish(on_success, true); }, [finish, on_failure] { finish(on_failure, false); });
}

void AccountManager::logout() {
    attempt_ = 0;
    driver_->on_unload();
    driver_->logout();
}

std::string AccountManager::get_server_account() const { return driver_->get_server_account(); }
