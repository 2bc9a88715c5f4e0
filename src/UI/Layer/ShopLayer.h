#pragma once
#include <array>
#include <string>

#include "UI/Layer/SaleLayer.h"
#include "engine/base/Value.h"

class BagRewardWidget;
class ButtonWrap;

namespace engine {
class ListView;
}

// The four-tab shop ("shop.csb"): gift packs, gold and jewels for real money, items for jewels
// through the buy-item dialog. A tab's list is built the first time it is shown and kept.
//
//   auto shop = ShopLayer::create();
//   shop->show_goods_by_type(ShopLayer::GIFT);
//   LayerManager::getInstance().add_layer_to_scene(shop.get());
//
// The close callback runs once, at the end of the closing animation.
class ShopLayer : public SaleLayer {
public:
    enum SHOP_TYPE { GIFT = 1, ITEM = 2, GOLD = 3, JEWEL = 4 };

    ShopLayer();
    static engine::Ptr<ShopLayer> create() { return engine::make<ShopLayer>(); }

    void show_goods_by_type(int shop_type);
    // The jewel shortage of a price in that currency: the toast "钻石不足", then the jewel tab.
    void switch_shop_type(const std::string& currency);
    // The current role's figure playing that animation in a loop, added to the holder.
    static void add_role_figure(engine::Node* holder, const std::string& animation);
    // A new shop on that tab, pushed on the layer stack (the hub's shop button: GIFT).
    static void open(int shop_type);
    // The shop on its jewel tab with the toast over it: what a jewel shortage elsewhere opens.
    static void open_for_jewels(Callback close_callback = nullptr);

    // The list of a tab, null before it is built.
    engine::ListView* list_of(int shop_type) const;
    int shown_type() const { return shown_; }
    BagRewardWidget* reward_widget() const { return reward_.get(); }

private:
    void init_goods_by_type(int shop_type);
    void init_gift();
    void fill_gift_slot(int slot);
    int gift_row_of_slot(int slot) const;
    void buy_gift(int slot);
    void init_item();
    void fill_item_cell(engine::Widget* cell, const engine::Value& row);
    void open_buy_item(engine::Widget* cell, const std::string& item_id);
    // A list cell's button ("Click1_Audio", then on_release), kept with the shop.
    void wrap_cell(engine::Widget* cell, std::function<void()> on_release);
    void init_packs(int shop_type);
    void buy_pack(int shop_type, const engine::Value& row);
    static std::string tab_word(int shop_type);

    std::array<bool, 4> built_{};
    std::array<engine::Ptr<ButtonWrap>, 4> tabs_;
    std::array<engine::Ptr<ButtonWrap>, 3> gift_cards_;
    std::vector<engine::Ptr<ButtonWrap>> cells_;
    engine::Ptr<BagRewardWidget> reward_;
    engine::Ptr<ButtonWrap> close_;
    int shown_ = 0;
};
