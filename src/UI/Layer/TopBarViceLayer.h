#pragma once
#include "UI/Layer/CurrencyBarLayer.h"

// The second currency bar ("top_bar_2.csb"): gold and jewels only. The shop adds one, slides it
// in and turns shop mode on, in which its groups switch the shop's tab; elsewhere (the role
// screen) they open the shop's offers as the top bar does.
//
//   auto bar = TopBarViceLayer::create();
//   shop->add_child(bar.get(), 2);
//   bar->run_in_action();
//   bar->set_shop_layer(true);
class TopBarViceLayer : public CurrencyBarLayer {
public:
    static constexpr const char* kNodeName = "TopBarViceLayer";
    static constexpr int kRestFrame = 8;
    // The shop's tabs (SHOP_TYPE) that the groups switch to in shop mode.
    static constexpr int kShopGold = 3, kShopJewel = 4;

    TopBarViceLayer();
    static engine::Ptr<TopBarViceLayer> create() { return engine::make<TopBarViceLayer>(); }

    void run_in_action();
    void set_shop_layer(bool flag) { is_shop_layer_ = flag; }
    bool is_shop_layer() const { return is_shop_layer_; }

protected:
    void buy_gold() override;
    void buy_jewel() override;

private:
    void show_shop_goods(int shop_type);

    bool is_shop_layer_ = false;
};
