#pragma once
#include "UI/Layer/ModalLayer.h"

class BagRewardWidget;
class ButtonWrap;

// The star rewards ("star_reward.csb"): the player's stars against the next milestone, its
// reward and a claim that works once the stars reach it. Milestones go one at a time, in table
// order; once every one is taken the bar is full, the total shows and the claim is gone.
//
//   LayerManager::getInstance().add_layer_to_scene(StarRewardLayer::create().get());
class StarRewardLayer : public ModalLayer {
public:
    static constexpr double kShowEventDelay = 0.3;

    StarRewardLayer();
    static engine::Ptr<StarRewardLayer> create() { return engine::make<StarRewardLayer>(); }
    void update_star_info();

protected:
    void before_close() override;

private:
    void claim();

    engine::Ptr<ButtonWrap> get_;
    engine::Ptr<BagRewardWidget> bag_reward_;
};
