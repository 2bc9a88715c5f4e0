/*
 * Runs a social login in stages: a timestamp call to the server, the SDK's login, then the server
 * login with the SDK's open id. The SDK's result is only stored by its callback and picked up by a
 * poll. If the timestamp call fails, a stored account id is enough to succeed without the SDK.
 * Each login has its own Attempt, which late answers are compared with, and the stages end in
 * finish, which runs one callback once.
 */
#include "core/AccountDriverSocial.h"

#include "SDK/Orka/OrkaJava.h"
#include "SDK/Orka/Orka_Interface.h"
#include "core/AppGlobals.h"
#include "core/Player.h"
#include "core/ProcessRandom.h"
#include "core/RPC.h"
#include "core/RandomName.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Director.h"

using engine::Value;

namespace {
constexpr const char* kLoginPollKey = "account_login_check";
}  // namespace

void AccountDriverSocial::on_load() {
    // Has to come first: it creates the api_ that receives the login callback below.
    AccountDriver::on_load();
    login_info_ = {};
    std::weak_ptr<AccountDriverSocial> self = weak_self<AccountDriverSocial>();
    api_->setLoginCallback([self](int platform, int code, const std::string& info) {
        if (auto d = self.lock()) d->on_orka_login(platform, code, info);
    });
}

void AccountDriverSocial::on_unload() {
    AccountDriver::on_unload();
    stop_poll();
}

void AccountDriverSocial::logout() {
    if (api_) api_->logout();
}

// A pointer to member picks the platform's own field of the record, so one body serves the
// different platforms.
std::string AccountDriverSocial::get_server_account() const { return account_data_.*platform_.server_account; }

void AccountDriverSocial::missing_callback(bool success) const {
    engine::log(std::string("Orka ") + platform_.name + (success ? " Login Success" : " Login Failure"));
}

void AccountDriverSocial::on_orka_login(int platform, int ret_code, const std::string&) {
    login_info_.platform = platform;
    login_info_.callback_flag = ret_code;
    login_info_.awakened = true;
}

void AccountDriverSocial::login(Callback on_success, Callback on_failure) {
    auto attempt = std::make_shared<Attempt>();
    attempt->on_success = on_success ? on_success : [this] { missing_callback(true); };
    attempt->on_failure = on_failure ? on_failure : [this] { missing_callback(false); };
    // From here on an answer that carries an earlier attempt no longer matches and is dropped.
    attempt_ = attempt;
    std::weak_ptr<AccountDriverSocial> self = weak_self<AccountDriverSocial>();
    RPC::get_instance().call("TAMO/message/getTimestamp", Value::table(),
                             [self, attempt](int status, const Value&, const std::string&) {
                                 auto d = self.lock();
                                 if (!d || d->attempt_ != attempt) return;
                                 if (status == RPC::RPC_CALL_SUCCESS) {
                                     d->start_sdk_login();
                                     return;
                                 }
                                 // The server did not answer, so the id kept from an earlier
                                 // sign-in decides: a usable one counts as success, none or a
                                 // malformed one as failure.
                                 const std::string stored = d->get_server_account();
                                 const bool usable = AppGlobals::is_file_safe_id(stored);
                                 if (usable) AppGlobals::instance().set_login_platform(d->platform_.number);
                                 d->finish(usable);
                             });
}

void AccountDriverSocial::start_sdk_login() {
    if (!OrkaJava::bridge() || !api_) {
        finish(false);
        return;
    }
    // Cleared before the SDK call, not after it: a result of an earlier attempt is dropped, while
    // one delivered during login() is kept for the poll.
    login_info_ = {};
    api_->login();
    engine::Director::instance().scheduler().schedule(this, kLoginPollKey, [this](double) { check_login(); },
                                                      kLoginPollInterval);
}

void AccountDriverSocial::check_login() {
    std::shared_ptr<Attempt> attempt = attempt_;
    // The poll removes itself once its attempt is over.
    if (!attempt || attempt->finished) {
        stop_poll();
        return;
    }
    if (login_info_.awakened) {
        login_info_.awakened = false;
        // A result for another platform counts as a failure, just as a code other than success
        // does.
        if (login_info_.platform != platform_.number || login_info_.callback_flag != eFlag_Succ) {
            finish(false);
            return;
        }
        server_login();
    }
    // The poll keeps counting while the server login is awaited, so the limit covers the SDK and
    // the server together. With a limit of 30 and a run each 0.1 s the attempt fails on the 30th
    // run, after about 3 s; a limit of 0 means no end. If the attempt has already finished, finish
    // ignores the call.
    if (platform_.poll_limit && ++attempt->runs >= platform_.poll_limit) finish(false);
}

void AccountDriverSocial::server_login() {
    std::optional<std::string> open_id = api_->get_open_id();
    if (!open_id) {
        engine::log("the SDK's login record holds no open id");
        finish(false);
        return;
    }
    const int avatar = static_cast<int>(ProcessRandom::generator().range(0, 15));
    AppGlobals::instance().set_login_platform(platform_.number);
    std::weak_ptr<AccountDriverSocial> self = weak_self<AccountDriverSocial>();
    // Kept with the request, so the answer can be matched to the login that asked for it.
    std::shared_ptr<Attempt> attempt = attempt_;
    RPC::get_instance().call("TAMO/account/guestLogin",
                             Value::list({*open_id, platform_.number, avatar, global_get_random_name()}),
                             [self, attempt](int status, const Value& answer, const std::string&) {
                                 if (auto d = self.lock()) d->on_server_login(attempt, status, answer);
                             });
}

void AccountDriverSocial::on_server_login(const std::shared_ptr<Attempt>& attempt, int status, const Value& answer) {
    // The attempt may have run out of polls or been replaced meanwhile; its failure was perhaps
    // already reported, so a late guid must not change the record.
    if (attempt != attempt_ || attempt->finished) {
        engine::log(std::string(platform_.name) + " server login answered after its attempt ended; dropped");
        return;
    }
    // A failed call and an answer without a usable guid take the same way out, before anything is
    // stored.
    auto guid = status == RPC::RPC_CALL_SUCCESS ? guid_of(answer) : std::nullopt;
    if (!guid) {
        finish(false);
        return;
    }
    account_data_.*platform_.server_account = *guid;
    account_data_.login_type = platform_.number;
    AppGlobals::instance().set_player_id(*guid);
    // The type is tested first, so an absent or textual loginType is not taken for 0. A guid was
    // found, so answer is known to be a table here.
    if (answer.get("loginType").is_number() && answer.get("loginType").to_number() == 0)
        Player::getInstance().set_springsale_start_time(static_cast<double>(engine::Clock::instance().now_seconds()));
    update_social_head();
    // Saved before finish, so the success callback finds the record, the player id and the file
    // already brought up to date.
    save_account_data();
    finish(true);
}

void AccountDriverSocial::finish(bool success) {
    // The local pointer keeps the attempt alive if the callback starts a new login and so replaces
    // attempt_.
    std::shared_ptr<Attempt> attempt = attempt_;
    if (!attempt || attempt->finished) return;
    // Marked finished and the poll stopped before the callback runs; a login started inside it
    // schedules a poll under the same key, which a later stop would remove.
    attempt->finished = true;
    stop_poll();
    Callback cb = success ? attempt->on_success : attempt->on_failure;
    cb();
}

// Goes by key, so the wake-up poll of the same driver runs on.
void AccountDriverSocial::stop_poll() { engine::Director::instance().scheduler().unschedule(this, kLoginPollKey); }
