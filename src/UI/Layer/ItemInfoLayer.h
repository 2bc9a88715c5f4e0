#pragma once
#include <string>
#include <vector>

#include "UI/Layer/ModalLayer.h"

// The booster info ("item_info.csb"): name, picture and description of the three pre-game
// boosters, without the ones the player has not unlocked yet.
//
//   auto info = ItemInfoLayer::create();
//   info->hide_item({"can_use", "LOCKED", "LOCKED"});   // boosters 201, 202, 203
//   LayerManager::getInstance().add_layer_to_scene(info.get());
class ItemInfoLayer : public ModalLayer {
public:
    ItemInfoLayer();
    static engine::Ptr<ItemInfoLayer> create() { return engine::make<ItemInfoLayer>(); }
    void hide_item(const std::vector<std::string>& out_game_item);
};
