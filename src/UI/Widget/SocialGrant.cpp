/*
 * Puts a positive amount of an item into the player's bag and reports item_03 as well; an empty id
 * or an amount of zero or less does nothing.
 */
#include "UI/Widget/SocialGrant.h"

#include "core/Player.h"
#include "core/TalkingDataManager.h"

void SocialGrant::grant(const std::string& item_id, int item_num, const std::string& reason) {
    if (item_id.empty() || item_num <= 0) return;
    Player::getInstance().add_player_bag_info_by_id(item_id, item_num);
    if (item_id == "item_03") TalkingDataManager::getInstance().sendOnReward(item_num, reason);
}
