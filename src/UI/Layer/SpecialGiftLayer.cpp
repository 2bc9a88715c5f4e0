/*
 * Sells one row of the "script/springsale_info" table and serves as the base for other offers of
 * the same design. A press of the buy button goes through the virtual on_buy() to pay(), which
 * receives two separate callbacks: the grant, which works without the layer, and the popup, which
 * needs it. The traits choose the profile flag, the analytics key and the event of each offer.
 * row_ has to be filled before the buttons are wired, because the price is read from it.
 */
#include "UI/Layer/SpecialGiftLayer.h"

#include <cstdio>
#include <stdexcept>

#include "UI/Widget/ButtonWrap.h"
#include "core/Bag_Data.h"
#include "core/ConfigTable.h"
#include "core/NotificationUtil.h"
#include "core/Player.h"
#include "core/TalkingDataManager.h"
#include "core/UIHelpers.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

using engine::Value;

namespace {
constexpr const char* kDia = "node/image_dia/";
const char* const kWords[] = {"gold", "jewel", "energy", "treasure"};

struct Kind {
    int row;
    const char* word;
};

// Maps a Gift_Type to its table row and art panel; the row numbers do not follow the enum order.
// Any other value throws, which ends the construction of the layer.
Kind kind_of(int kind) {
    switch (kind) {
        case SpecialGiftLayer::Gold: return {5, "gold"};
        case SpecialGiftLayer::Jewel: return {4, "jewel"};
        case SpecialGiftLayer::Energy: return {3, "energy"};
        case SpecialGiftLayer::Treasure: return {6, "treasure"};
    }
    throw std::invalid_argument("SpecialGiftLayer: kind " + std::to_string(kind) + " is not a Gift_Type");
}

Value offer_row(int row) { return ConfigTable::load("script/springsale_info").get(row); }
}  // namespace

SpecialGiftLayer::SpecialGiftLayer(int kind)
    : SaleLayer("SpecialGiftLayer", "limit_gift.csb", "springsale"),
      traits_{"限购礼包购买次数", NotificationUtil::EventType::limit_gift_event, false} {
    const Kind k = kind_of(kind);
    row_ = offer_row(k.row);
    switch_shop_type(k.word);
    widget_as<engine::Text>(std::string(kDia) + "image_qcount/text_price")->set_string(row_.get("origin_cost").to_string());
    // The art panels show the pack: the numbered slots stay empty.
    for (int i = 1; i <= 3; ++i) widget(std::string(kDia) + "gift_1/" + std::to_string(i))->set_visible(false);
    wire_buttons();
    // Needs buy_, which wire_buttons() has just created.
    origin_cycle_action(buy_->getImage());
}

// Leaves the slots and the button's cycle action to the derived constructor, which can call
// fill_slots() at once because row_ is already loaded.
SpecialGiftLayer::SpecialGiftLayer(const std::string& node_name, const std::string& layout, int row, Traits traits)
    : SaleLayer(node_name, layout, "springsale"), row_(offer_row(row)), traits_(traits) {
    wire_buttons();
}

void SpecialGiftLayer::wire_buttons() {
    widget_as<engine::Text>(std::string(kDia) + "button_buy/text_price")->set_string(row_.get("cost").to_string());
    // The lambda calls on_buy() at the press, so a derived class's override is the one that runs.
    buy_ = wrap_button(std::string(kDia) + "button_buy", "Click2_Audio", [this] { on_buy(); });
    close_ = wrap_button(std::string(kDia) + "button_close", "Ui_Cancelitem_Audio", [this] { close_self(); });
}

// A word outside the four hides all the panels.
void SpecialGiftLayer::switch_shop_type(const std::string& word) {
    for (const char* w : kWords) widget(std::string(kDia) + "gift_1/" + w)->set_visible(word == w);
}

void SpecialGiftLayer::fill_slots(const std::string& jewel_picture, const engine::Size& jewel_size) {
    const Value items = row_.get("item_vector");
    // The layout sets the number of slots: the loop ends at the first number without a node. A
    // slot beyond the row's items is hidden, so two items in three slots leave slot 3 invisible.
    for (int i = 1;; ++i) {
        engine::Node* place = root()->find_descendant("gift_1")->child_by_name(std::to_string(i));
        if (!place) break;
        const Value item = items.get(i);
        place->set_visible(item.is_table());
        if (!item.is_table()) continue;
        const std::string id = item.get("item_id").to_string();
        auto* image = dynamic_cast<engine::ImageView*>(place->child_by_name("image_item"));
        // These two ids take fixed or caller-given pictures; every other id is looked up in the
        // bag table.
        if (id == "item_02") {
            image->load_texture("images/item/item_8.png");
        } else if (id == "item_03") {
            image->load_texture(jewel_picture);
            image->set_content_size(jewel_size);
        } else {
            image->load_texture(Bag_Data::getInstance().get_bag_info_by_id(id).get("res_key").to_string());
        }
        char label[32];
        std::snprintf(label, sizeof label, "x%lld", static_cast<long long>(item.get("item_num").to_int()));
        dynamic_cast<engine::Text*>(place->child_by_name("text_num"))->set_string(label);
    }
}

void SpecialGiftLayer::on_buy() {
    pay(row_.get("sale_name").to_string(), row_.get("cost").to_number(), purchase_grant(), [this] { show_purchase_popup(); });
}

// Captures the row and the traits instead of the layer, so the callback can still pay out after
// the screen is gone. The sale name is also passed to grant_pack.
SaleLayer::Callback SpecialGiftLayer::purchase_grant() const {
    return [row = row_, traits = traits_] {
        const std::string sale = row.get("sale_name").to_string();
        grant_pack(row.get("item_vector"), sale);
        if (traits.springsale) Player::getInstance().set_is_buy_springsale(true);
        else Player::getInstance().set_is_buy_limit_gift(true);
        TalkingDataManager::getInstance().send("礼包", Value::record({{traits.analytics_key, "次数"}}));
    };
}

void SpecialGiftLayer::show_purchase_popup() {
    // The button's callback uses this layer, hence the while_alive wrapper. The event is posted
    // before the closing starts.
    show_bought_popup(row_.get("sale_name").to_string(), while_alive([this] {
        NotificationUtil::post(traits_.bought_event);
        close_self();
    }));
}

// Does the grant and the popup directly, without going through pay().
void SpecialGiftLayer::buy_springsale_success() {
    purchase_grant()();
    show_purchase_popup();
}
