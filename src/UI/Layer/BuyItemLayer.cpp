/*
 * Sells one shop item at a chosen quantity. set_item must come first, since it sets the item,
 * currency and starting quantity, and buy does nothing without an item. The plus and minus buttons
 * change the quantity and redraw number and price together; buy then checks the balance, charges
 * it, delivers to the bag, tells the opener and closes. The energy cap item branches off in buy:
 * its price depends on the player's present cap, it raises that cap instead of filling the bag,
 * and the dialog stays until the success popup is left.
 */
#include "UI/Layer/BuyItemLayer.h"

#include "UI/Layer/CommonPopupLayer.h"
#include "UI/Layer/SaleLayer.h"
#include "UI/Layer/SpecialGiftLayer.h"
#include "UI/Layer/WarningLayer.h"
#include "UI/Widget/ButtonWrap.h"
#include "core/Bag_Data.h"
#include "core/ConfigTable.h"
#include "core/LayerManager.h"
#include "core/Player.h"
#include "core/Shop_Item_Data.h"
#include "core/TalkingDataManager.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

using engine::Value;

namespace {
constexpr const char* kBox = "node/image_dia/image_item_dia/";

// The opener's analytics event of a purchase: label and key.
std::pair<const char*, const char*> opener_event(const std::string& last_layer) {
    if (last_layer == "GameBackgroundLayer") return {"游戏内道具购买次数统计", "游戏内道具购买的item_id"};
    if (last_layer == "ShopLayer") return {"商店内道具购买次数统计", "商店内道具购买的item_id"};
    if (last_layer == "ShopEnergyLayer") return {"体力界面各体力恢复方法购买次数统计", "体力界面购买的item_id"};
    return {nullptr, nullptr};
}
}  // namespace

// The table is indexed by the present cap, before the raise. A cap without a numeric entry gives
// no price, and the purchase then stops uncharged.
std::optional<int64_t> BuyItemLayer::energy_toplimit_price(int cap) {
    const Value price = ConfigTable::load("script/energy_toplimit_info").get(cap);
    if (!price.is_number()) return std::nullopt;
    return price.to_int();
}

BuyItemLayer::BuyItemLayer() : ModalLayer("BuyItemLayer", "buy_item.csb", "buy_item") {
    const std::string sign = std::string(kBox) + "image_sign_dia/";
    minus_ = wrap_button(sign + "button_minus", "Click1_Audio", [this] {
        // The quantity is clamped here as well as by the button states, so it stays from 1 to
        // kMaxQuantity whatever presses arrive.
        item_num_ = std::max(1, item_num_ - 1);
        update_num_and_price();
    });
    plus_ = wrap_button(sign + "button_plus", "Click1_Audio", [this] {
        item_num_ = std::min(kMaxQuantity, item_num_ + 1);
        update_num_and_price();
    });
    buy_ = wrap_button(std::string(kBox) + "button_buy", "Ui_Buyitem_Audio", [this] { buy(); });
    close_ = wrap_button("node/image_dia/button_close", "Ui_Cancelitem_Audio", [this] { close_self(); });
}

void BuyItemLayer::set_item(const std::string& item_id) {
    const Value row = Shop_Item_Data::getInstance().get_shop_item_info_by_id(item_id);
    // An unknown id returns before any field changes, so the dialog keeps its previous item, or
    // none.
    if (!row.is_table()) return;
    item_id_ = item_id;
    currency_ = row.get("currency").to_string();
    // The starting quantity is the shop row's own pack size: a row with item_num 5 opens at 5, a
    // row without one at 1.
    item_num_ = static_cast<int>(row.get("item_num").to_int(1));
    const Value bag = Bag_Data::getInstance().get_bag_info_by_id(item_id);
    widget_as<engine::Text>("node/image_dia/text_canopy")->set_string(bag.get("item_name").to_string());
    widget_as<engine::ImageView>(std::string(kBox) + "image_item")->load_texture(bag.get("res_key").to_string());
    widget_as<engine::Text>(std::string(kBox) + "text_des")->set_string(bag.get("description").to_string());
    if (auto picture = Shop_Item_Data::getInstance().get_res_by_currency(currency_))
        widget_as<engine::ImageView>(std::string(kBox) + "image_price_dia/image_gold")->load_texture(*picture);
    update_num_and_price();
}

// Hides only the pictures; the wrapped buttons remain, because update_num_and_price goes on
// setting their state.
void BuyItemLayer::hide_minusBtn_and_plusBtn() {
    minus_->getImage()->set_visible(false);
    plus_->getImage()->set_visible(false);
}

// The energy cap price ignores the quantity; other items are priced for item_num_ pieces.
std::optional<int64_t> BuyItemLayer::total() const {
    if (item_id_ == kEnergyCapItem) return energy_toplimit_price(Player::getInstance().get_player_max_power());
    return Shop_Item_Data::getInstance().get_item_price(item_id_, item_num_);
}

void BuyItemLayer::update_num_and_price() {
    widget_as<engine::Text>(std::string(kBox) + "image_sign_dia/text_num")->set_string(std::to_string(item_num_));
    // A missing price is drawn as 0, yet it does not make the item free: both purchase paths
    // return when total() is empty.
    widget_as<engine::Text>(std::string(kBox) + "image_price_dia/text_gold")->set_string(std::to_string(total().value_or(0)));
    // Sets a button's input and its look from one flag, so the two agree at the ends of the range;
    // at quantity 1 minus is disabled.
    auto look = [](ButtonWrap& b, bool live) {
        if (live) b.enable();
        else b.disable();
        b.setDarkButton(Value(live));
    };
    look(*minus_, item_num_ > 1);
    look(*plus_, item_num_ < kMaxQuantity);
}

// A balance equal to the price is enough. An unknown currency counts as not affordable, so buy
// never reaches the charge with one.
bool BuyItemLayer::is_currency_enought(const std::string& currency, double amount) {
    Player& p = Player::getInstance();
    if (currency == "gold") return p.get_player_gold() >= amount;
    if (currency == "jewel") return p.get_player_jewel() >= amount;
    return false;
}

// A negative amount charges the player, which is how buy uses it; other currencies change nothing.
void BuyItemLayer::add_player_currency(const std::string& currency, double amount) {
    if (currency == "gold") Player::getInstance().add_player_gold(amount);
    else if (currency == "jewel") Player::getInstance().add_player_jewel(amount);
}

// Jewels short open the jewel offer; a gold price short opens the gold offer.
void BuyItemLayer::open_offer_for(const std::string& currency) {
    auto offer = SpecialGiftLayer::create(currency == "gold" ? SpecialGiftLayer::Gold : SpecialGiftLayer::Jewel);
    LayerManager::getInstance().add_layer_to_scene(offer.get());
}

void BuyItemLayer::buy() {
    // A press that comes while the dialog closes, or while a raise waits for its popup, buys nothing.
    if (is_closing() || raising_ || item_id_.empty()) return;
    if (item_id_ == kEnergyCapItem) return buy_energy_top_limit();
    const auto price = total();
    if (!price) return;
    if (!is_currency_enought(currency_, static_cast<double>(*price))) return open_offer_for(currency_);
    // Charged only after the price and balance checks above, and before the item goes into the
    // bag.
    add_player_currency(currency_, -static_cast<double>(*price));
    const Value row = Shop_Item_Data::getInstance().get_shop_item_info_by_id(item_id_);
    if (currency_ == "jewel") {
        // A discount below 10 marks a sale, and a missing one counts as 10, the full price. The
        // reported price is per piece: a sale_cost of 40 for a pack of 5 is sent as 8.
        const bool sale = row.get("discount").to_number(10) < 10;
        const double unit = row.get(sale ? "sale_cost" : "cost").to_number() / row.get("item_num").to_number(1);
        TalkingDataManager::getInstance().sendOnPurchase(item_id_, item_num_, unit);
    }
    Player::getInstance().add_player_bag_info_by_id(item_id_, item_num_);
    // The opener's callback may drop its reference to the dialog; this one keeps the members read
    // below, and close_self, valid.
    engine::Ptr<BuyItemLayer> keep(this);
    if (buy_callback_) buy_callback_();
    const auto [label, key] = opener_event(last_layer_);
    if (label) TalkingDataManager::getInstance().send(label, Value::record({{key, item_id_}}));
    close_self();
}

// Sold for jewels only. The charge comes before the raise, and the method ends without close_self
// because the popup's leave callback does that.
void BuyItemLayer::buy_energy_top_limit() {
    if (currency_ != "jewel") return;
    const auto price = total();
    if (!price) return;
    Player& p = Player::getInstance();
    if (p.get_player_jewel() < static_cast<double>(*price)) return open_offer_for("jewel");
    p.add_player_jewel(-static_cast<double>(*price));
    TalkingDataManager::getInstance().sendOnPurchase(kEnergyCapItem, item_num_, static_cast<double>(*price));
    buy_energy_top_limit_success();
}

bool BuyItemLayer::raise_energy_cap(Callback after) {
    Player& p = Player::getInstance();
    const int cap = p.get_player_max_power();
    TalkingDataManager::getInstance().send("体力上限的购买次数统计", Value::record({{"当前体力最大值", cap}}));
    // The last step is cut at the top limit: a cap of 95 with a step of 10 and a limit of 100
    // becomes 100. The result then tells the caller that the limit is reached, and a toast tells
    // the player.
    p.set_player_max_power(std::min(cap + p.get_player_once_up_max_power(), p.get_player_toplimit_power()));
    auto popup = CommonPopupLayer::create();
    popup->disable_close();
    CommonPopupLayer* shown = popup.get();
    // The back key closes it too and ends the raise the same way: a buy dialog left under it
    // would keep a buy button that waits for this popup for good.
    popup->set_leave_callback(std::move(after));
    popup->showMessage(SaleLayer::text("ShopEnergyLayer_4", "购买成功"), SaleLayer::text("ShopEnergyLayer_5", "体力上限提升成功"),
                       SaleLayer::text("ShopEnergyLayer_3", "好"), [shown] { shown->close_self(); }, nullptr);
    if (p.get_player_max_power() < p.get_player_toplimit_power()) return false;
    auto toast = WarningLayer::create();
    toast->set_text_string(SaleLayer::text("energyMax", "体力上限已满"));
    LayerManager::getInstance().add_layer_to_scene(toast.get());
    return true;
}

void BuyItemLayer::buy_energy_top_limit_success() {
    // Set before the popup opens, so further presses on buy are ignored while it is up.
    raising_ = true;
    engine::Ptr<BuyItemLayer> self(this);
    // The leave callback owns a reference, so the dialog is still there to be closed when the
    // popup goes.
    const bool top = raise_energy_cap([self] { self->close_self(); });
    // The opener's callbacks run at once, without waiting for the popup; the cap is already
    // raised, so they read the new value.
    if (top && energy_top_limit_callback_) energy_top_limit_callback_();
    if (buy_callback_) buy_callback_();
}
