/*
 * Sets up the shared special-offer layer for one row of the offer table and routes the purchase by
 * that row's currency. Real money goes through the base class, while jewels are taken from the
 * player here.
 */
#include "UI/Layer/LimitGiftLayer.h"

#include "UI/Layer/ShopLayer.h"
#include "UI/Widget/ButtonWrap.h"
#include "core/NotificationUtil.h"
#include "core/Player.h"
#include "core/Shop_Item_Data.h"
#include "core/TalkingDataManager.h"
#include "engine/ui/ImageView.h"

namespace {
constexpr const char* kDia = "node/image_dia/";
}

LimitGiftLayer::LimitGiftLayer()
    : SpecialGiftLayer("LimitGiftLayer", "limit_gift.csb", kRow,
                       {"限购礼包购买次数", NotificationUtil::EventType::limit_gift_event, false}) {
    switch_shop_type("");
    widget(std::string(kDia) + "image_qcount")->set_visible(false);
    fill_slots("images/item/item_9.png", {120, 120});
    // For another currency the price picture stays as the layout has it, and on_buy does nothing.
    const std::string currency = row_.get("currency").to_string();
    if (currency == "jewel" || currency == "rmb")
        widget_as<engine::ImageView>(std::string(kDia) + "button_buy/image_price")
            ->load_texture(*Shop_Item_Data::getInstance().get_res_by_currency(currency));
}

void LimitGiftLayer::on_buy() {
    const std::string currency = row_.get("currency").to_string();
    if (currency == "rmb") return SpecialGiftLayer::on_buy();
    if (currency != "jewel") return;
    Player& player = Player::getInstance();
    const double cost = row_.get("cost").to_number();
    // The comparison is strict, so exactly enough is enough: with a cost of 60, 60 jewels buy it
    // and 59 open the shop with nothing deducted.
    if (cost > player.get_player_jewel()) return ShopLayer::open_for_jewels();
    player.add_player_jewel(-cost);
    TalkingDataManager::getInstance().sendOnPurchase(row_.get("sale_name").to_string(), 1, cost);
    buy_springsale_success();
}
