/*
 * Puts a reward into the player's bag and, for items other than the three currencies, plays the
 * received animation over a dimmed screen. A screen calls add_reward_layers once, keeps both
 * layers and passes them to grant.
 */
#include "UI/Widget/RewardGrant.h"

#include "UI/Layer/MaskLayer.h"
#include "UI/Widget/BagRewardWidget.h"
#include "core/Bag_Data.h"
#include "core/Player.h"
#include "core/TalkingDataManager.h"

namespace {
constexpr const char* kDimKey = "reward_dim";
}

bool RewardGrant::is_currency(const std::string& item_id) {
    return item_id == "item_01" || item_id == "item_02" || item_id == "item_03";
}

void RewardGrant::grant(const std::string& item_id, int amount, const std::string& reason, BagRewardWidget* reward,
                        MaskLayer* dim) {
    // The bag is credited before anything is shown, so the reward does not depend on the animation
    // or on a layer being there.
    Player::getInstance().add_player_bag_info_by_id(item_id, amount);
    if (item_id == "item_03") TalkingDataManager::getInstance().sendOnReward(amount, reason);
    if (!is_currency(item_id)) show_item(item_id, reward, dim);
}

void RewardGrant::show_item(const std::string& item_id, BagRewardWidget* reward, MaskLayer* dim) {
    if (!reward) return;
    reward->setItemTexture(Bag_Data::getInstance().get_bag_info_by_id(item_id).get("res_key").to_string());
    reward->setTouchEnabled(true);
    reward->runAction();
    if (!dim) return;
    dim->set_visible(true);
    // Restarts the countdown: a second reward within 1.122 s would otherwise be undimmed early by
    // the first one's timer.
    dim->unschedule(kDimKey);
    dim->schedule_once([dim](double) { dim->set_visible(false); }, kDimKey, kDimTime);
}

engine::Ptr<MaskLayer> RewardGrant::add_reward_layers(engine::Node* screen, engine::Ptr<BagRewardWidget>& reward) {
    auto dim = MaskLayer::create();
    dim->init_background({0, 0, 0, 120});
    dim->setEnabled(false);
    dim->set_visible(false);
    screen->add_child(dim.get(), 2);
    reward = BagRewardWidget::create();
    screen->add_child(reward.get(), 5);
    return dim;
}

std::string RewardGrant::amount_text(long amount) {
    // Integer division cuts the rest off: 1999 gives "x1k", 999 gives "x999".
    if (amount >= 1000) return "x" + std::to_string(amount / 1000) + "k";
    return "x" + std::to_string(amount);
}
