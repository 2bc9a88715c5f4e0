#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Value.h"

// The names of the custom events through which the profile, the game play and the screens tell
// each other about changes. Senders and listeners name an event only by its key here.
//
//   NotificationUtil::post(NotificationUtil::EventType::player_gold_change);
//   dispatcher.add_custom_listener(NotificationUtil::EventType::achv_event, on_achv, node);
class NotificationUtil {
public:
    struct EventType {
        static constexpr const char* player_gold_change = "player_gold_change";
        static constexpr const char* player_jewel_change = "player_jewel_change";
        static constexpr const char* player_power_change = "player_power_change";
        static constexpr const char* player_time_change = "player_time_change";
        static constexpr const char* player_role_change = "player_role_change";
        static constexpr const char* player_skin_change = "player_skin_change";
        static constexpr const char* player_card_get = "player_card_get";
        static constexpr const char* player_star_get = "player_star_get";
        static constexpr const char* player_item_change = "player_item_change";
        static constexpr const char* daily_task_event = "daily_task_event";
        static constexpr const char* achv_event = "achv_event";
        static constexpr const char* mission_image_mark_event = "mission_image_mark_event";
        static constexpr const char* weekgame_image_mark_event = "weekgame_image_mark_event";
        static constexpr const char* sign_in_image_mark_event = "sign_in_image_mark_event";
        static constexpr const char* mail_image_mark_event = "mail_image_mark_event";
        static constexpr const char* mail_friend_mark_count = "mail_friend_mark_count";
        static constexpr const char* mail_energy_mark_count = "mail_energy_mark_count";
        static constexpr const char* mail_mail_mark_count = "mail_mail_mark_count";
        static constexpr const char* open_sign_system = "open_sign_system";
        static constexpr const char* open_task_system = "open_task_system";
        static constexpr const char* open_weekgame_system = "open_weekgame_system";
        static constexpr const char* open_invite_reward_system = "open_invite_reward_system";
        static constexpr const char* springsale_image_event = "springsale_image_event";
        static constexpr const char* limit_gift_event = "limit_gift_event";
        static constexpr const char* turn_on_touch = "turn_on_touch";
        static constexpr const char* remove_limited_time_item_from_game = "remove_limited_time_item_from_game";
        static constexpr const char* remove_limited_time_item_from_bag = "remove_limited_time_item_from_bag";
        static constexpr const char* capture_board_event = "capture_board_event";
        static constexpr const char* open_reward_bag_enven = "open_reward_bag_enven";
    };

    // Every key with its event name, in table order.
    static const std::vector<std::pair<const char*, const char*>>& keys();

    // Dispatches the event at once to every listener registered for it.
    static void post(const char* event, const engine::Value& data = engine::Value());
    // The progress reports of daily tasks and achievements; target_type only for the tasks that
    // count one kind ("task_03", "task_04").
    static void post_daily_task(const std::string& task_id, double finish_count, const std::string& target_type = "");
    static void post_achv(const std::string& achv_id, double finish_count);
};
