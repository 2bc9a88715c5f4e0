#pragma once
#include "UI/Layer/ModalLayer.h"

namespace engine {
class ListView;
}

// The bag ("bag.csb"): four items a row, every shown item the player owns with its count, at
// least five rows. A tap shows the item's description; the energy potions are used from there,
// and a one-day item tells its time left. A one-day lot that runs out while the bag is open
// rebuilds the grid.
//
//   LayerManager::getInstance().add_layer_to_scene(BagLayer::create().get());
class BagLayer : public ModalLayer {
public:
    static constexpr int kColumns = 4;
    static constexpr int kMinRows = 5;

    BagLayer();
    ~BagLayer() override;
    static engine::Ptr<BagLayer> create() { return engine::make<BagLayer>(); }

    void update_bag_info();
    engine::ListView* list() const { return list_; }
    // "剩余时间:%d时%d分" of a one-day lot received at get_time, at now.
    static std::string time_left_text(double get_time, double now);

protected:
    void before_close() override;

private:
    void press_item(const std::string& item_id, engine::Widget* cell);
    void use_potion(const std::string& item_id, ModalLayer* tips);

    engine::ListView* list_ = nullptr;
    unsigned long expiry_listener_ = 0;
};
