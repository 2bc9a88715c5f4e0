/*
 * Chooses and signs in the account that a run plays, and renders its profile as JSON. A caller
 * first settles the id with device_player, then passes it to sign_in, which makes it the global
 * player id and loads the account. profile_json reads the Player singleton that is filled that
 * way, so it describes the signed-in account when called afterwards. The helpers in between cut
 * the player's long record lists down to the fields a tool needs.
 */
#include "ProfileSession.h"

#include "AppOptions.h"
#include "core/AccountDriver.h"
#include "core/AppGlobals.h"
#include "core/GameInit.h"
#include "core/GameKernel.h"
#include "core/Player.h"
#include "core/TaskManager.h"
#include "engine/base/Json.h"

using engine::Value;

bool ProfileSession::sign_in(const std::string& player_id, std::string& error) {
    // Checked before any state changes, so a refused id leaves the current player id and account
    // as they were.
    if (!AppGlobals::is_file_safe_id(player_id)) {
        error = "the player id \"" + player_id + "\" cannot name save files";
        return false;
    }
    // The id goes in first, because the account's save files are named by it and init_account
    // works for the current player.
    AppGlobals::instance().set_player_id(player_id);
    GameInit::getInstance().init_account();
    return true;
}

std::string ProfileSession::device_player(const std::string& given) {
    if (!given.empty()) return given;
    // The account data may be missing, or present with an empty tourist account; both cases fall
    // through to the local player id.
    auto account = AccountDriver::load_account_data();
    if (account && !account->tourist_server_account.empty()) return account->tourist_server_account;
    return AppOptions::kLocalPlayerId;
}

namespace {
// The named fields of each record of a list, in the list's order.
Value fields_of(const Value& list, std::initializer_list<const char*> fields) {
    // Builds new records and leaves the player's own list unchanged. An empty list gives an empty
    // table.
    Value out = Value::table();
    for (int64_t i = 1, n = list.len(); i <= n; ++i) {
        Value record = Value::table();
        for (const char* field : fields) record.set(field, list.get(i).get(field));
        out.push(record);
    }
    return out;
}

// The ids of a list's records whose flag is set (unlocked, owned), in list order.
Value ids_where(const Value& list, const char* id_field, const char* flag) {
    // A record whose flag is false or nil is passed over, so the result can be shorter than the
    // list, but it keeps the order.
    Value ids = Value::table();
    for (int64_t i = 1, n = list.len(); i <= n; ++i)
        if (list.get(i).get(flag).truthy()) ids.push(list.get(i).get(id_field));
    return ids;
}
}  // namespace

std::string ProfileSession::profile_json() {
    Player& p = Player::getInstance();
    // These lists are copies cut to the named fields, taken at the moment of the call; later play
    // does not change them.
    Value bag = fields_of(p.get_player_bag_info_vector(), {"item_id", "item_num"});
    Value levels = fields_of(p.get_player_mission_info_vector(), {"mission_id", "is_enable", "is_pass", "star_count", "max_score"});
    Value energy = Value::record({{"power", p.get_player_power()},
                                  {"max_power", p.get_player_max_power()},
                                  {"countdown", p.get_player_left_recover_time()},
                                  {"unlimited", Player::is_unlimited_power()}});
    // The counters the hub resets by the day and the week.
    Value counters = Value::record({{"num_share", p.get_num_share()},
                                    {"last_share_day", p.get_last_share_day()},
                                    {"today_is_sign", p.get_today_is_sign()},
                                    {"last_sign_day", p.get_last_sign_day()},
                                    {"num_sign", p.get_num_sign()},
                                    {"today_is_wheel", p.get_today_is_wheel()},
                                    {"num_luckygift_buy", p.get_num_luckygift_buy()},
                                    {"springsale_start_time", p.get_springsale_start_time()},
                                    {"is_buy_springsale", p.get_is_buy_springsale()},
                                    {"today_challenge_num", p.get_player_weekly_challenge_today_challenge_num()}});
    // Today's daily tasks and the achievements with the stages claimed, as the task screen reads them.
    Value tasks = fields_of(p.get_player_daily_task_info_vector(), {"task_id", "finish_count", "is_choose", "is_get"});
    // Achievements are built by hand and not with fields_of, since the claimed stages are a count
    // that has to be worked out from a nested list.
    Value achievements = Value::table();
    const Value& achv = p.get_player_achv_info_vector();
    for (int64_t i = 1, n = achv.len(); i <= n; ++i) {
        Value a = achv.get(i);
        int claimed = 0;
        const Value stages = a.get("stage_info_vector");
        // Each truthy flag adds 1: stages with is_get true, true and false give 2. An achievement
        // without stages keeps 0.
        for (int64_t k = 1, m = stages.len(); k <= m; ++k) claimed += stages.get(k).get("is_get").truthy();
        achievements.push(Value::record(
            {{"achv_id", a.get("achv_id")}, {"finish_count", a.get("finish_count")}, {"stages_claimed", claimed}}));
    }
    // The id comes from AppGlobals, where sign_in put it, and the rest from the player model.
    // Roles, skins and cards are lists of bare ids holding just what is unlocked or owned, while
    // "levels" lists each mission record with its flags, passed or not.
    Value out = Value::record({{"player_id", AppGlobals::instance().player_id()},
                               {"nick_name", p.get_player_nick_name()},
                               {"gold", p.get_player_gold()},
                               {"jewel", p.get_player_jewel()},
                               {"energy", energy},
                               {"role", p.get_player_cur_role_id()},
                               {"skin", p.get_player_cur_skin_id()},
                               {"roles", ids_where(p.get_player_role_info_vector(), "role_id", "is_unlock")},
                               {"skins", ids_where(p.get_player_skin_info_vector(), "skin_id", "is_unlock")},
                               {"bag", bag},
                               {"levels", levels},
                               {"counters", counters},
                               {"weekly", p.get_player_weekly_challenge_info()},
                               {"tasks", tasks},
                               {"achievements", achievements},
                               {"cards", ids_where(p.get_player_book_info_vector(), "book_id", "is_get")}});
    return engine::to_json(out, 1);
}
