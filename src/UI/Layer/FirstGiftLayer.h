#pragma once
#include "UI/Layer/ModalLayer.h"

class ButtonWrap;

// The welcome gift ("first_gift.csb"), opened by the tutorial over everything but its overlay:
// 2000 gold, 20 jewels and an hour of unlimited energy, taken with its one button (it cannot be
// declined, and the back key does not reach it: it is not on the layer stack). Taking it raises
// the tutorial event "GIFT_AQUIRED".
//
//   scene->add_child(FirstGiftLayer::create().get(), 999999);
class FirstGiftLayer : public ModalLayer {
public:
    static constexpr int kGold = 2000;
    static constexpr int kJewels = 20;
    static constexpr int kUnlimitedSeconds = 3600;
    static constexpr const char* kAcquiredEvent = "GIFT_AQUIRED";

    FirstGiftLayer();
    static engine::Ptr<FirstGiftLayer> create() { return engine::make<FirstGiftLayer>(); }

    // Plays the closing animation; the layer stack is left as it is.
    void close_self() override;

private:
    void take();

    engine::Ptr<ButtonWrap> get_;
};
