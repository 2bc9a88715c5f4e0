#pragma once
#include <functional>

#include "UI/Layer/ModalLayer.h"

class ButtonWrap;
class BagRewardWidget;

// The last-move share offer ("luckymove.csb"): a share of a level won on its last move, paid
// with one small energy potion once per opening (the day's share number plays no part). Only
// the developer capture menu opens it; a tourist sees no share button.
//
//   LayerManager::getInstance().add_layer_to_scene(LuckyMoveLayer::create().get());
class LuckyMoveLayer : public ModalLayer {
public:
    static constexpr const char* kShareType = "LUCKYMOVE";
    static constexpr const char* kRewardItem = "item_101";
    static constexpr int kRewardZOrder = 2;

    LuckyMoveLayer();
    static engine::Ptr<LuckyMoveLayer> create() { return engine::make<LuckyMoveLayer>(); }

    // Runs first when the offer closes.
    void set_close_callback(std::function<void()> callback) { close_callback_ = std::move(callback); }
    // The potion, while the badge shows; handed to the share dialog.
    void share_success_callback();

private:
    void before_close() override;
    void on_frame_event(const std::string& name) override;
    void share();

    std::function<void()> close_callback_;
    engine::Ptr<ButtonWrap> share_, close_;
    engine::Ptr<BagRewardWidget> reward_;
};
