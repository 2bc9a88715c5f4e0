/*
 * Decides whether a player stuck at a level is offered a pre-game item, then runs the dialog that
 * hands it over. The static functions turn unlocks, failures and gold into an offer name, and the
 * constructor maps that name to an item and reads its price and the count owned. Both buttons end
 * in close_self, where is_buy_ decides whether the close callback runs. Removal waits for a
 * timeline event, so the layer outlives the call that closes it.
 */
#include "UI/Layer/GameItemLayer.h"

#include <algorithm>
#include <array>

#include "UI/Layer/MaskLayer.h"
#include "UI/Widget/ButtonWrap.h"
#include "core/LayerManager.h"
#include "core/Mission_Data.h"
#include "core/Player.h"
#include "core/Prop_Data.h"
#include "core/Shop_Item_Data.h"
#include "core/UiEffects.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kDia = "node/image_dia/";
constexpr std::array<const char*, 3> kItems{"item_201", "item_202", "item_203"};

int cost(const char* item) { return Shop_Item_Data::getInstance().get_shop_item_info_by_id(item).get("cost").to_int(); }
}  // namespace

std::string GameItemLayer::item_of(const std::string& name) {
    // Any name other than "boom" or "flash" falls through to the "step" item.
    return name == "boom" ? "item_202" : name == "flash" ? "item_203" : "item_201";
}

std::optional<std::string> GameItemLayer::offer_kind(int unlocked, int fail_times, double gold) {
    if (unlocked < 1 || fail_times < 3) return std::nullopt;
    std::array<int, 3> c{cost(kItems[0]), cost(kItems[1]), cost(kItems[2])};
    // Sorting makes the gold bands independent of item order. With costs 10, 20 and 30, gold 9
    // gives nothing, 15 gives "boom" if two items are unlocked, 25 gives "step", and 30 gives
    // "flash" with three unlocked, else "step".
    std::sort(c.begin(), c.end());
    if (gold >= c[0] && gold < c[1]) return unlocked >= 2 ? std::optional<std::string>("boom") : std::nullopt;
    if (gold >= c[1] && gold < c[2]) return "step";
    if (gold >= c[2]) return unlocked >= 3 ? "flash" : "step";
    return std::nullopt;
}

std::optional<std::string> GameItemLayer::offer_for_current_level() {
    Player& p = Player::getInstance();
    const engine::Value newest = Mission_Data::getInstance().get_mission_info_by_id(p.get_player_newest_mission_id());
    const int level = newest.get("mission_level").to_int();
    int unlocked = 0;
    // Each comparison adds 0 or 1. The level is that of the newest mission, so replaying an early
    // level keeps later unlocks.
    for (const char* item : kItems) unlocked += level >= Prop_Data::getInstance().get_prop_info_by_id(item).get("Unlock_level").to_int();
    const engine::Value row = Mission_Data::getInstance().get_mission_info_by_level(p.get_player_current_level());
    if (!row.is_table()) return std::nullopt;
    return offer_kind(unlocked, p.get_player_mission_fail_times(row.get("mission_id").to_string()).value_or(0), p.get_player_gold());
}

GameItemLayer::GameItemLayer(const std::string& name)
    : ModalLayer("GameItemLayer", "game_item_" + name + ".csb", "flash"), item_(item_of(name)) {
    Player& p = Player::getInstance();
    // The offer comes back only after three more failures, whatever is chosen now.
    const engine::Value row = Mission_Data::getInstance().get_mission_info_by_level(p.get_player_current_level());
    if (row.is_table()) p.set_player_mission_fail_times(row.get("mission_id").to_string(), 0);
    price_ = Shop_Item_Data::getInstance().get_shop_item_info_by_id(item_).get("cost").to_int();
    owned_ = p.get_player_bag_info_by_id(item_).get("item_num").to_int();
    auto* text = widget_as<engine::Text>(std::string(kDia) + "text_price");
    text->set_string(std::to_string(price_));
    if (owned_ > 0) {
        widget(std::string(kDia) + "image_price")->set_visible(false);
        text->set_string("数量:" + std::to_string(owned_));
        text->set_position(text->position().x - 20, text->position().y);
        widget_as<engine::Text>(std::string(kDia) + "button_buy/text_price")->set_string("使用");
    }
    buy_button_ = wrap_button(std::string(kDia) + "button_buy");
    close_button_ = wrap_button(std::string(kDia) + "button_close");
    buy_button_->addTouchEndCallback([this] { press_buy(); });
    close_button_->addTouchEndCallback([this] {
        UiEffects::play("Ui_Cancelitem_Audio");
        close_self();
    });
}

void GameItemLayer::on_frame_event(const std::string& name) {
    // The closing check keeps the looping display from replacing a closing animation that has
    // already begun.
    if (name == "item_info_in_end" && !is_closing()) timeline()->play("display", true);
    else if (name == "item_info_out_end") remove_self();
}

void GameItemLayer::press_buy() {
    if (is_closing() || is_buy_) return;
    UiEffects::play("Ui_Cancelitem_Audio");
    Player& p = Player::getInstance();
    if (owned_ > 0) p.add_player_bag_info_by_id(item_, -1);
    else p.add_player_gold(-std::min<double>(price_, p.get_player_gold()));
    // Set before the callback and close_self, so a repeated press is ignored and close_ stays
    // silent.
    is_buy_ = true;
    if (buy_) buy_();
    close_self();
}

void GameItemLayer::close_self() {
    if (!begin_close()) return;
    // Holds a reference because close_ or remove_layer may release the others while this method
    // still needs the object.
    engine::Ptr<GameItemLayer> keep(this);
    if (!is_buy_ && close_) close_();
    add_child(MaskLayer::create().get(), kClosingMaskZOrder);
    LayerManager::getInstance().remove_layer(this);
    timeline()->play("flash_out", false);
}
