/*
 * Holds the bar at its rest frame until run_in_action() plays the entry once. Which way a tap on a
 * group goes depends on is_shop_layer_, which starts false, so at first a tap opens the gift
 * offer.
 */
#include "UI/Layer/TopBarViceLayer.h"

#include "engine/base/Log.h"

TopBarViceLayer::TopBarViceLayer() : CurrencyBarLayer(kNodeName, "top_bar_2.csb") { action()->goto_frame_and_pause(kRestFrame); }

void TopBarViceLayer::run_in_action() { action()->play("dia_in", false); }

void TopBarViceLayer::buy_gold() {
    if (is_shop_layer_) show_shop_goods(kShopGold);
    else open_special_gift(GIFT_GOLD);
}

void TopBarViceLayer::buy_jewel() {
    if (is_shop_layer_) show_shop_goods(kShopJewel);
    else open_special_gift(GIFT_JEWEL);
}

// The parent shop's show_goods_by_type(shop_type).
void TopBarViceLayer::show_shop_goods(int) { engine::log("ShopLayer is not available yet"); }
