#pragma once
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Timeline.h"
#include "engine/ui/Widget.h"

namespace engine {
class ImageView;
}

// The item-received animation of the reward screens ("bag_get_reward.csb"). At rest it blocks
// nothing; while its animation plays every touch is swallowed, until "bag_get_reward_end".
//
//   reward->setItemTexture(picture);
//   reward->setTouchEnabled(true);
//   reward->runAction();
class BagRewardWidget : public engine::Layer {
public:
    static constexpr int kRestFrom = 33, kRestTo = 34;

    BagRewardWidget();
    static engine::Ptr<BagRewardWidget> create() { return engine::make<BagRewardWidget>(); }

    void setItemTexture(const std::string& path);
    void setTouchEnabled(bool on) { is_touchable_ = on; }
    bool isTouchable() const { return is_touchable_; }
    // Plays the reward animation once.
    void runAction();

    engine::Widget* reward_widget() const { return root_.get(); }
    engine::ImageView* image_reward() const { return image_reward_; }
    engine::Timeline* reward_action() const { return timeline_.get(); }

private:
    engine::Ptr<engine::Widget> root_;
    engine::Ptr<engine::Timeline> timeline_;
    engine::ImageView* image_reward_ = nullptr;
    bool is_touchable_ = false;
};
