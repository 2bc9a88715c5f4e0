/*
 * Holds the event name table and sends events through the Director's dispatcher. post() is the
 * common exit; the two progress reports first check that somebody listens, then build a record and
 * hand it to post(). Dispatch is immediate, so a sender must have stored its new state before it
 * posts.
 */
#include "core/NotificationUtil.h"

#include "engine/events/EventRouter.h"
#include "engine/scene/Director.h"

using E = NotificationUtil::EventType;

const std::vector<std::pair<const char*, const char*>>& NotificationUtil::keys() {
    // Built once, at the first call, and returned by reference afterwards. Nothing ties it to
    // EventType at compile time: a name added there must be added here too, or keys() does not
    // list it.
    static const std::vector<std::pair<const char*, const char*>> table = {
        {"player_gold_change", E::player_gold_change},
        {"player_jewel_change", E::player_jewel_change},
        {"player_power_change", E::player_power_change},
        {"player_time_change", E::player_time_change},
        {"player_role_change", E::player_role_change},
        {"player_skin_change", E::player_skin_change},
        {"player_card_get", E::player_card_get},
        {"player_star_get", E::player_star_get},
        {"player_item_change", E::player_item_change},
        {"daily_task_event", E::daily_task_event},
        {"achv_event", E::achv_event},
        {"mission_image_mark_event", E::mission_image_mark_event},
        {"weekgame_image_mark_event", E::weekgame_image_mark_event},
        {"sign_in_image_mark_event", E::sign_in_image_mark_event},
        {"mail_image_mark_event", E::mail_image_mark_event},
        {"mail_friend_mark_count", E::mail_friend_mark_count},
        {"mail_energy_mark_count", E::mail_energy_mark_count},
        {"mail_mail_mark_count", E::mail_mail_mark_count},
        {"open_sign_system", E::open_sign_system},
        {"open_task_system", E::open_task_system},
        {"open_weekgame_system", E::open_weekgame_system},
        {"open_invite_reward_system", E::open_invite_reward_system},
        {"springsale_image_event", E::springsale_image_event},
        {"limit_gift_event", E::limit_gift_event},
        {"turn_on_touch", E::turn_on_touch},
        {"remove_limited_time_item_from_game", E::remove_limited_time_item_from_game},
        {"remove_limited_time_item_from_bag", E::remove_limited_time_item_from_bag},
        {"capture_board_event", E::capture_board_event},
        {"open_reward_bag_enven", E::open_reward_bag_enven},
    };
    return table;
}

void NotificationUtil::post(const char* event, const engine::Value& data) {
    engine::Director::instance().event_dispatcher().dispatch_custom(event, data);
}

namespace {
// The reports carry a completion function that no listener calls.
engine::Value no_op() {
    // Accepts whatever arguments it is given and returns nil, so the "func" field holds something
    // callable.
    return engine::Value(engine::ValueFunction([](const engine::Args&) { return engine::Value(); }));
}
}  // namespace

namespace {
// Removed pieces report one by one; a level played without the task and achievement keepers
// (a level run, a tool) builds no report.
bool heard(const char* event) { return engine::Director::instance().event_dispatcher().has_custom_listener(event); }
}  // namespace

void NotificationUtil::post_daily_task(const std::string& task_id, double finish_count, const std::string& target_type) {
    // Checked before the record is built, so an unheard report costs only the lookup of the
    // listener.
    if (!heard(E::daily_task_event)) return;
    engine::Value p = engine::Value::record({{"task_id", task_id}, {"finish_count", finish_count}, {"func", no_op()}});
    // The field is left out rather than stored empty, so a listener can tell a report without a
    // kind from one with a kind.
    if (!target_type.empty()) p.set("target_type", target_type);
    post(E::daily_task_event, p);
}

void NotificationUtil::post_achv(const std::string& achv_id, double finish_count) {
    // Without a listener the progress is dropped, not queued: a keeper that registers later does
    // not receive it.
    if (!heard(E::achv_event)) return;
    post(E::achv_event,
         engine::Value::record({{"achv_id", achv_id}, {"finish_count", finish_count}, {"func", no_op()}}));
}
