#pragma once
#include "UI/Layer/CurrencyBarLayer.h"

namespace engine {
class Text;
}

// The hub's top bar ("top_bar.csb", node name "top_bar_layer"): gold, jewels and energy with the
// countdown to the next energy point, or the infinity sign and the time left while unlimited
// energy lasts. Each group opens the shop's offer of its currency. The hub and the level
// information screen each add one at z order 1.
//
//   scene->add_child(TopBarLayer::create().get(), 1);
class TopBarLayer : public CurrencyBarLayer {
public:
    static constexpr const char* kNodeName = "top_bar_layer";
    static constexpr int kRestFrame = 8;

    TopBarLayer();
    static engine::Ptr<TopBarLayer> create() { return engine::make<TopBarLayer>(); }

    void update_player_power();
    void update_player_time();

    bool is_play_light() const { return is_play_light_; }
    engine::Text* text_energy() const { return text_energy_; }
    engine::Widget* image_infinity() const { return image_infinity_; }
    engine::Text* text_time() const { return text_time_; }

protected:
    void listen() override;
    void buy_gold() override { open_special_gift(GIFT_GOLD); }
    void buy_jewel() override { open_special_gift(GIFT_JEWEL); }

private:
    void show_amount_or_infinity();

    bool is_play_light_ = false;
    engine::Text* text_energy_ = nullptr;
    engine::Widget* image_infinity_ = nullptr;
    engine::Text* text_time_ = nullptr;
};
