#pragma once
#include "UI/Layer/SpecialGiftLayer.h"

// The purchase-limited offer ("limit_gift.csb"): the cheap pack of the offer table, sold once.
// It is done for good once bought, here or by any special offer.
//
//   LayerManager::getInstance().add_layer_to_scene(LimitGiftLayer::create().get());
class LimitGiftLayer : public SpecialGiftLayer {
public:
    static constexpr int kRow = 2;

    LimitGiftLayer();
    static engine::Ptr<LimitGiftLayer> create() { return engine::make<LimitGiftLayer>(); }

private:
    // Real money, or jewels when the row asks for them (a shortage opens the shop's jewel tab).
    void on_buy() override;
};
