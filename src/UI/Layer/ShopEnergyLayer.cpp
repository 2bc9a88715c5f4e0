/*
 * Sells and spends energy on three panels: the refill, the potions and the raise of the energy
 * cap. Taps change the Player profile, and the profile's events bring the change back to the
 * widgets through the update methods, which reread their values and so can run at any time. Two
 * paths redraw directly as well: drinking a potion and raising the cap. A player short of jewels
 * is sent to the jewel shop, and a potion that is out of stock opens the buy dialog, whose
 * callback returns to the same potion handler.
 */
#include "UI/Layer/ShopEnergyLayer.h"

#include <cstdio>

#include "UI/Layer/BuyItemLayer.h"
#include "UI/Layer/CommonPopupLayer.h"
#include "UI/Layer/SaleLayer.h"
#include "UI/Layer/ShopLayer.h"
#include "UI/Widget/ButtonWrap.h"
#include "core/LayerManager.h"
#include "core/NotificationUtil.h"
#include "core/Player.h"
#include "core/ResourceManager.h"
#include "core/Shop_Item_Data.h"
#include "core/TalkingDataManager.h"
#include "core/UIHelpers.h"
#include "core/UiEffects.h"
#include "engine/anim/ParticleSystemNode.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

using engine::Value;

namespace {
constexpr const char* kP1 = "node/image_dia/panel_1/";
constexpr const char* kP2 = "node/image_dia/panel_2/";
constexpr const char* kP3 = "node/image_dia/panel_3/";

// The format must hold exactly one long long conversion, as in "%lld/". Text beyond 63 characters
// is cut off.
std::string format(const char* f, long long n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, f, n);
    return buf;
}

int bag_count(const std::string& item_id) {
    return static_cast<int>(Player::getInstance().get_player_bag_info_by_id(item_id).get("item_num").to_int());
}
}  // namespace

int ShopEnergyLayer::refill_price() {
    const Player& p = Player::getInstance();
    // Energy above the cap would make the difference negative, so the price stops at 0. With a cap
    // of 30 and 12 points left, 18 are missing and the refill costs 90 jewels.
    return std::max(0, p.get_player_max_power() - p.get_player_power()) * kRefillPricePerPoint;
}

ShopEnergyLayer::ShopEnergyLayer() : ModalLayer("ShopEnergyLayer", "shop_energy.csb", "shop_energy") {
    Player& p = Player::getInstance();
    // The refill button has to be wrapped before pulse_refill() and update_player_power() run,
    // because both reach its image through refill_.
    refill_ = wrap_button(std::string(kP1) + "button_buy");
    if (p.get_player_power() < p.get_player_max_power()) pulse_refill();
    refill_->addTouchEndCallback([this] { refill(); });
    update_player_power();
    engine::Widget* blag = widget(std::string(kP1) + "button_blag");
    blag->set_visible(false);
    // The countdown takes the place of the button hidden just above.
    widget(std::string(kP1) + "text_time")->set_position(blag->position());
    for (int i = 1; i <= 3; ++i) {
        const std::string id = kPotions[i - 1];
        for (int k = 0; k < 2; ++k) {
            // Each potion has two buttons with the same action, stored side by side: potion 2
            // fills entries 2 and 3. The "+" is part of the second button's node name.
            auto& b = potion_buttons_[(i - 1) * 2 + k];
            b = wrap_button(std::string(kP2) + (k == 0 ? "button_use_item_" : "button_use_item+") + std::to_string(i));
            b->addTouchEndCallback([this, id, i] { button_callback(id, i); });
        }
    }
    update_player_item();
    widget(std::string(kP3) + "text_energy_max")->set_visible(false);
    widget_as<engine::ImageView>(std::string(kP3) + "image_dia_2/button_buy_rmb/image_price")->load_texture("images/shop/jewel.png");
    raise_ = wrap_button(std::string(kP3) + "image_dia_2/button_buy_rmb", "Click1_Audio", [this] {
        buy_energy_top_limit();
        pulse_refill();
    });
    update_up_energy();
    close_ = wrap_button("node/image_dia/button_close", "Ui_Cancelitem_Audio", [this] { close_self(); });
    using E = NotificationUtil::EventType;
    // The time event has a handler of its own that writes only the clock text, while the power
    // event redraws the whole refill panel.
    auto& events = engine::Director::instance().event_dispatcher();
    events.add_custom_listener(E::player_power_change, [this](engine::EventCustom&) { update_player_power(); }, this);
    events.add_custom_listener(E::player_time_change, [this](engine::EventCustom&) { update_player_time(); }, this);
    events.add_custom_listener(E::player_item_change, [this](engine::EventCustom&) { update_player_item(); }, this);
    ShopLayer::add_role_figure(widget("node/node_role"), "HP");
}

void ShopEnergyLayer::pulse_refill() {
    // Stopping the old actions and resetting the scale first keeps pulses from stacking and lets
    // the new one start from full size, not from wherever the last one was stopped.
    refill_->getImage()->stop_all_actions();
    refill_->getImage()->set_scale(1.0);
    move_cycle_action(refill_->getImage());
}

void ShopEnergyLayer::update_player_power() {
    const Player& p = Player::getInstance();
    const bool unlimited = Player::is_unlimited_power();
    engine::Widget* button = refill_->getImage();
    // The leading space belongs to the node's name in the layout; without it the lookup fails.
    auto* buy_panel = button->child_by_name(" panel_energy_buy");
    dynamic_cast<engine::Text*>(buy_panel->child_by_name("text_buy"))->set_string("立即补满");
    auto* time = widget_as<engine::Text>(std::string(kP1) + "text_time");
    const bool full = p.is_full_power();
    // During unlimited energy the clock stays in use even when the energy is full, so the "full"
    // text and the end of the pulse apply only outside that period.
    if (full && !unlimited) {
        time->set_string("体力已满");
        button->stop_all_actions();
        button->set_scale(1.0);
    } else {
        time->set_string(get_electronic_clock_h_m_s(p.get_player_left_recover_time()));
    }
    button->child_by_name("panel_energy_full")->set_visible(full);
    buy_panel->set_visible(!full);
    dynamic_cast<engine::Text*>(buy_panel->child_by_name("text_price"))->set_string(std::to_string(refill_price()));
    auto* energy = widget_as<engine::Text>(std::string(kP1) + "image_num_dia/text_energy");
    // Reads as "12/30". During unlimited energy the infinity picture replaces it.
    energy->set_string(format("%lld/", p.get_player_power()) + std::to_string(p.get_player_max_power()));
    energy->set_visible(!unlimited);
    widget(std::string(kP1) + "image_num_dia/image_infinity")->set_visible(unlimited);
}

void ShopEnergyLayer::update_player_time() {
    const Player& p = Player::getInstance();
    // Full energy has nothing left to recover, so the clock reads zero, unless unlimited energy is
    // running and its clock is still needed.
    const bool shows_zero = p.is_full_power() && !Player::is_unlimited_power();
    widget_as<engine::Text>(std::string(kP1) + "text_time")
        ->set_string(get_electronic_clock_h_m_s(shows_zero ? 0 : p.get_player_left_recover_time()));
}

void ShopEnergyLayer::update_player_item() {
    for (int i = 1; i <= 3; ++i) {
        const std::string id = kPotions[i - 1];
        // The stock decides the whole look of a potion: above 0 it offers "use" and shows the
        // count, at 0 it offers "buy" with the currency picture and the buy mark.
        const int count = bag_count(id);
        engine::Widget* use = widget(std::string(kP2) + "button_use_item_" + std::to_string(i));
        const auto picture = Shop_Item_Data::getInstance().get_res_by_currency(
            Shop_Item_Data::getInstance().get_shop_item_info_by_id(id).get("currency").to_string());
        auto* jewel = dynamic_cast<engine::ImageView*>(use->child_by_name("panel_buy")->child_by_name("image_jewel"));
        if (picture) jewel->load_texture(*picture);
        use->child_by_name("panel_use")->set_visible(count > 0);
        use->child_by_name("panel_buy")->set_visible(count <= 0);
        auto* mark = widget_as<engine::ImageView>(std::string(kP2) + "button_use_item+" + std::to_string(i) + "/image_mark");
        auto* num = dynamic_cast<engine::Text*>(mark->child_by_name("text_num"));
        // A stock of many digits is drawn smaller rather than past the potion's badge.
        num->set_max_width(mark->content_size().width);
        num->set_string(std::to_string(count));
        num->set_visible(count > 0);
        mark->load_texture(count > 0 ? "images/game/item_mark.png" : "images/game/item_buy.png");
        mark->set_color(count > 0 ? engine::Color3{233, 30, 99} : engine::Color3{67, 160, 71});
    }
}

void ShopEnergyLayer::update_up_energy() {
    const Player& p = Player::getInstance();
    const int cap = p.get_player_max_power();
    // At the limit the offer gives way to the "max" text, and the return leaves the old numbers in
    // the hidden box.
    const bool top = cap >= p.get_player_toplimit_power();
    widget(std::string(kP3) + "image_dia_2")->set_visible(!top);
    widget(std::string(kP3) + "text_energy_max")->set_visible(top);
    if (top) return;
    const std::string box = std::string(kP3) + "image_dia_2/";
    widget_as<engine::Text>(box + "button_buy_rmb/text_price")
        ->set_string(std::to_string(BuyItemLayer::energy_toplimit_price(cap).value_or(0)));
    // The 15 and 18 in these node names are fixed names only. The numbers shown come from the
    // profile: the present cap, then the cap after one raise.
    widget_as<engine::Text>(box + "image_num_dia_15/text_15")->set_string(std::to_string(cap));
    widget_as<engine::Text>(box + "image_num_dia_18/text_18")->set_string(std::to_string(cap + p.get_player_once_up_max_power()));
}

void ShopEnergyLayer::refill() {
    Player& p = Player::getInstance();
    // With full energy the button no longer sells anything; a tap closes the shop.
    if (p.is_full_power()) return close_self();
    // The price is read before the energy is set, since refill_price() gives 0 once the energy is
    // at the cap.
    const int price = refill_price();
    if (p.get_player_jewel() < price) {
        UiEffects::play("Click1_Audio");
        return ShopLayer::open_for_jewels();
    }
    p.set_player_power(p.get_player_max_power());
    p.add_player_jewel(-price);
    UiEffects::play("Energy_Audio");
    TalkingDataManager::getInstance().sendOnPurchase("补满体力", 1, price);
}

void ShopEnergyLayer::button_callback(const std::string& item_id, int index) {
    Player& p = Player::getInstance();
    // Full energy is checked before the stock, so no potion is spent or bought when it could add
    // nothing.
    if (p.is_full_power()) {
        UiEffects::play("Click1_Audio");
        auto popup = CommonPopupLayer::create();
        popup->disable_close();
        CommonPopupLayer* shown = popup.get();
        popup->showMessage(SaleLayer::text("ShopEnergyLayer_1", "体力已满"),
                           SaleLayer::text("ShopEnergyLayer_2", "你的体力已满，现在可以继续闯关了！"),
                           SaleLayer::text("ShopEnergyLayer_3", "好"), [shown] { shown->close_self(); }, nullptr);
        return;
    }
    if (bag_count(item_id) > 0) {
        TalkingDataManager::getInstance().send("道具的使用次数统计", Value::record({{"道具使用的item_id", item_id}}));
        TalkingDataManager::getInstance().sendOnUse(item_id, 1);
        p.use_player_bag_info_by_id(item_id, -1);
        // Each potion has its own timeline clip: index 2 plays "use_2".
        timeline()->play("use_" + std::to_string(index), false);
        update_player_item();
        UiEffects::play("Energy_Audio");
        return;
    }
    UiEffects::play("Click1_Audio");
    auto dialog = BuyItemLayer::create();
    dialog->set_item(item_id);
    dialog->set_last_layer("ShopEnergyLayer");
    dialog->hide_minusBtn_and_plusBtn();
    engine::Ptr<ShopEnergyLayer> self(this);
    // After a purchase the same handler runs again. The potion is now in stock, so it is drunk at
    // once; if the energy has become full meanwhile, the popup appears and the potion stays in the
    // bag. A closing shop does neither.
    dialog->set_buy_callback([self, item_id, index] {
        if (self->is_closing()) return;
        self->button_callback(item_id, index);
        self->update_player_item();
    });
    LayerManager::getInstance().add_layer_to_scene(dialog.get());
}

void ShopEnergyLayer::buy_energy_top_limit() {
    Player& p = Player::getInstance();
    const int cap = p.get_player_max_power();
    const auto price = BuyItemLayer::energy_toplimit_price(cap);
    const Value row = Shop_Item_Data::getInstance().get_shop_item_info_by_id(BuyItemLayer::kEnergyCapItem);
    // A raise needs a known price for this cap, room below the limit and a table row priced in
    // jewels; otherwise the tap does nothing.
    if (!price || cap >= p.get_player_toplimit_power() || row.get("currency").to_string() != "jewel") return;
    if (p.get_player_jewel() < static_cast<double>(*price)) return ShopLayer::open_for_jewels();
    p.add_player_jewel(-static_cast<double>(*price));
    // cap was read before the raise, so the record names the cap the player started from.
    TalkingDataManager::getInstance().sendOnPurchase("购买体力上限" + std::to_string(cap), 1, static_cast<double>(*price));
    buy_energy_top_limit_success();
}

void ShopEnergyLayer::buy_energy_top_limit_success() {
    // The counted pointer keeps the layer and its widgets valid for whenever the callback runs.
    engine::Ptr<ShopEnergyLayer> self(this);
    BuyItemLayer::raise_energy_cap([self] {
        if (auto particle = ResourceManager::getInstance().getParticleByKey("PARTICLE_LEVEL_UP")) {
            // Each raise adds a new particle node to the energy text; removing it when it finishes
            // keeps them from piling up.
            particle->set_auto_remove_on_finish(true);
            self->widget(std::string(kP1) + "image_num_dia/text_energy")->add_child(particle.get(), 5);
        }
    });
    update_up_energy();
}
