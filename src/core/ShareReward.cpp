/*
 * Looks up the reward row at the player's current share count and, once a share succeeds, moves
 * that count on and grants the item.
 */
#include "core/ShareReward.h"

#include "core/ConfigTable.h"
#include "core/Player.h"
#include "core/TalkingDataManager.h"

std::optional<ShareReward> ShareReward::today() {
    const engine::Value row = ConfigTable::load("script/share_reward_info").get(Player::getInstance().get_num_share());
    if (!row.is_table()) return std::nullopt;
    return ShareReward{row.get("item_id").to_string(), row.get("item_num").to_int(0), row.get("res_key").to_string()};
}

void ShareReward::pay() const {
    Player& p = Player::getInstance();
    // n is the count before this share, so the first share reports n = 0 if counting starts there.
    const int n = p.get_num_share();
    p.set_num_share(n + 1);
    TalkingDataManager::getInstance().send("分享", engine::Value::record({{"分享次数", n}}));
    p.add_player_bag_info_by_id(item_id, item_num);
}
