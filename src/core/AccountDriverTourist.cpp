#include "core/AccountDriverTourist.h"

#include "core/AppGlobals.h"
#include "core/Player.h"
#include "core/ProcessRandom.h"
#include "core/RPC.h"
#include "core/RandomName.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"

using engine::Value;

void AccountDriverTourist::login(Callback on_success, Callback on_failure) {
    AppGlobals::instance().set_login_platform(0);
    const std::string& stored = account_data_.tourist_server_account;
    if (!stored.empty()) {
        if (AppGlobals::is_file_safe_id(stored)) {
            on_success();
        } else {
            engine::log("the stored tourist account is not a usable id");
            on_failure();
        }
        return;
    }
    const int avatar = static_cast<int>(ProcessRandom::generator().range(0, 15));
    const std::string nick_name = global_get_random_name();
    std::weak_ptr<AccountDriverTourist> self = weak_self<AccountDriverTourist>();
    RPC::get_instance().call(
        "TAMO/account/guestLogin", Value::list({account_data_.fast_account, 0, avatar, nick_name}),
        [self, avatar, nick_name, on_success, on_failure](int status, const Value& answer, const std::string&) {
            if (auto d = self.lock()) d->on_server_login(status, answer, avatar, nick_name, on_success, on_failure);
        });
}

void AccountDriverTourist::on_server_login(int status, const Value& answer, int avatar, const std::string& nick_name,
                                           const Callback& on_success, const Callback& on_failure) {
    auto guid = status == RPC::RPC_CALL_SUCCESS ? guid_of(answer) : std::nullopt;
    if (!guid) {
        on_failure();
        return;
    }
    account_data_.tourist_server_account = *guid;
    AppGlobals::instance().set_player_id(*guid);
    if (answer.get("loginType").is_number() && answer.get("loginType").to_number() == 0) {
        Player::getInstance().set_springsale_start_time(static_cast<double>(engine::Clock::instance().now_seconds()));
        const std::string head_id = (avatar + 1 < 10 ? "head_0" : "head_") + std::to_string(avatar + 1);
        static const char kProfileToken = 0;
        engine::Director::instance().scheduler().schedule(
            &kProfileToken, "tourist_profile_" + *guid,
            [head_id, nick_name](double) {
                Player::getInstance().set_player_head_id(head_id);
                Player::getInstance().set_player_nick_name(nick_name);
            },
            0, 0, kProfileDelay);
        engine::FileUtils::create_directories(engine::FileUtils::instance().writable_dir() + "head_cache");
    }
    save_account_data();
    on_success();
}
