#pragma once
#include <array>

#include "UI/Layer/SpecialGiftLayer.h"

// The time-limited offer ("springsale.csb"): the daily pack of the offer table, on sale for two
// hours from the day's start of its window, with a live countdown. Openers ask is_open() first:
// an offer whose window has ended is not opened.
//
//   if (SpringsaleLayer::is_open()) LayerManager::getInstance().add_layer_to_scene(SpringsaleLayer::create().get());
class SpringsaleLayer : public SpecialGiftLayer {
public:
    static constexpr int kRow = 1;
    static constexpr double kWindow = 7200;
    static constexpr double kTick = 1.0;

    SpringsaleLayer();
    static engine::Ptr<SpringsaleLayer> create() { return engine::make<SpringsaleLayer>(); }

    // Today's window is running and its pack not bought.
    static bool is_open();
    // Pushes a new offer on the layer stack while is_open(); nothing otherwise.
    static void open_if_open();
    // The offer a jewel shortage asks the profile for ("SpringsaleLayer" or "LimitGiftLayer"),
    // then the toast of that text key. A time-limited offer whose window is over gives way to the
    // purchase-limited one, and that, once bought, to the special offer of jewels.
    static void open_for_shortage(const std::string& layer, const std::string& toast_key);
    // Hours, minutes and seconds left of the window (none below zero); closes the screen once
    // the window is over, unless a payment has begun.
    std::array<int, 3> get_springsale_countdown_time();
    bool is_buying() const { return is_buying_; }

private:
    void on_buy() override;
    void tick();

    bool is_buying_ = false;
};
