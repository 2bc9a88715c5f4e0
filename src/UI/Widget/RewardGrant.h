#pragma once
#include <string>

#include "engine/base/Ref.h"

class BagRewardWidget;
class MaskLayer;
namespace engine {
class Node;
}

// How the reward screens hand out one reward: through the profile, at once; jewels reported
// to analytics with the screen's reason; an item that is no currency flies into the bag on the
// screen's item-received animation (with the screen's dimming layer up while it plays).
//
//   RewardGrant::grant("item_301", 1, "每日任务", bag_reward_.get(), dim_.get());
class RewardGrant {
public:
    static constexpr double kDimTime = 34 * 0.033;

    // reward and dim may be null (no animation, no dimming).
    static void grant(const std::string& item_id, int amount, const std::string& reason, BagRewardWidget* reward,
                      MaskLayer* dim = nullptr);
    static bool is_currency(const std::string& item_id);
    // Plays the item-received animation of the item's picture.
    static void show_item(const std::string& item_id, BagRewardWidget* reward, MaskLayer* dim);
    // Adds a screen's dimming layer (black at alpha 120, hidden, taking no touches) at z order
    // 2 and its item-received animation at z order 5; returns the dimming layer.
    static engine::Ptr<MaskLayer> add_reward_layers(engine::Node* screen, engine::Ptr<BagRewardWidget>& reward);
    // "x6k" for 1000 and more (whole thousands), else "x%d".
    static std::string amount_text(long amount);
};
