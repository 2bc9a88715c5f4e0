#pragma once
#include <array>
#include <string>

#include "UI/Layer/ModalLayer.h"

class ButtonWrap;

// The energy shop ("shop_energy.csb"): refills energy to the cap for jewels, drinks or buys the
// three energy potions and sells the energy-cap raise. It redraws from the profile's energy,
// countdown and bag events while it is open; the shop and the buy-item dialog it opens stack
// above it.
//
//   LayerManager::getInstance().add_layer_to_scene(ShopEnergyLayer::create().get());
class ShopEnergyLayer : public ModalLayer {
public:
    static constexpr int kRefillPricePerPoint = 5;
    static constexpr const char* kPotions[] = {"item_101", "item_102", "item_103"};

    ShopEnergyLayer();
    static engine::Ptr<ShopEnergyLayer> create() { return engine::make<ShopEnergyLayer>(); }

    // The refill's price: 5 jewels a missing point.
    static int refill_price();

private:
    void update_player_power();
    void update_player_time();
    void update_player_item();
    void update_up_energy();
    void refill();
    void button_callback(const std::string& item_id, int index);
    void buy_energy_top_limit();
    void buy_energy_top_limit_success();
    void pulse_refill();

    engine::Ptr<ButtonWrap> refill_, raise_, close_;
    std::array<engine::Ptr<ButtonWrap>, 6> potion_buttons_;
};
