/*
 * Shows one card and steps through the player's card list, with the mode choosing the animations,
 * the touch rules and the callback at the end. The caller sets the card and then the mode, which
 * starts the opening animation. From there frame events drive the layer: the end of the reveal
 * unlocks closing, and the end of a closing animation runs the mode's callback and removes the
 * layer. Closing therefore has two stages, first off the layer stack and later out of the scene.
 */
#include "UI/Layer/CardLayer.h"

#include "UI/Layer/MaskLayer.h"
#include "UI/Widget/ButtonWrap.h"
#include "core/Book_Data.h"
#include "core/LayerManager.h"
#include "core/Mission_Data.h"
#include "core/NotificationUtil.h"
#include "core/Player.h"
#include "core/ResourceManager.h"
#include "core/UIHelpers.h"
#include "core/UiEffects.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

using engine::Value;

namespace {
// Falls back to the built-in text when the resource table lacks the key.
std::string text_key(const char* key, const char* fallback) {
    return ResourceManager::getInstance().getTextStringByKey(key).value_or(fallback);
}
}  // namespace

// Nothing plays until the mode is set: the layout's animations are named by mode.
CardLayer::CardLayer() : ModalLayer("CardLayer", "card.csb", "card_view", Touches::Ignore) {
    // The dark backdrop must not take touches itself, or a tap beside the card would never reach
    // the listener below.
    widget("node/image_black")->set_touch_enabled(false);
    for (bool next : {true, false}) {
        auto arrow = wrap_button(next ? "node/button_right" : "node/button_left");
        arrow->addTouchEndCallback([this, next] {
            UiEffects::play("Click1_Audio");
            next_card(next);
        });
    }
    // The listener claims and swallows each touch that reaches it, also one it does not act on. A
    // tap during the reveal's opening is therefore used up without closing the card.
    engine::TouchListener l;
    l.swallow = true;
    l.on_began = [this](const engine::Touch&) {
        if (show_type_ == kBrowse || is_can_close_) close_self();
        return true;
    };
    engine::Director::instance().event_dispatcher().add_touch_listener(this, std::move(l));
}

void CardLayer::set_cur_card(const std::string& book_id) {
    book_id_ = book_id;
    // The level comes from the mission that yields this card and fills both texts; a row without a
    // rank falls back to rank 1.
    Value row = Book_Data::getInstance().get_book_info_by_id(book_id);
    widget_as<engine::ImageView>("node/image_card")
        ->load_texture(Book_Data::getInstance().get_rank_res_by_res(row.get("books_rank").to_int(1)).value_or(""));
    widget_as<engine::ImageView>("node/image_card/image_role")->load_texture(row.get("res_key").to_string());
    const std::string level = std::to_string(
        Mission_Data::getInstance().get_mission_info_by_id(row.get("generate_mission_id").to_string()).get("mission_level").to_int());
    widget_as<engine::Text>("node/image_card/text_num")->set_string(fill_text(text_key("CardLayer_1", "No.%d"), {level}));
    widget_as<engine::Text>("node/text_stage")->set_string(fill_text(text_key("CardLayer_2", "在关卡%d中获得"), {level}));
}

void CardLayer::set_show_type(int show_type) {
    show_type_ = show_type;
    // Back to frame 0 first, so the new animation starts from the layout's initial state.
    timeline()->goto_frame_and_pause(0);
    if (show_type == kReveal) {
        timeline()->play("get_card_in", false);
        // In a reveal the card lets touches through to the layer's listener, so a tap on the card
        // closes it too once the opening has ended.
        widget("node/image_card")->set_touch_enabled(false);
        widget("node/button_left")->set_visible(false);
        widget("node/button_right")->set_visible(false);
    } else {
        timeline()->play("card_in", false);
        widget("node/image_card")->set_touch_enabled(true);  // a tap on the card keeps it open
    }
}

void CardLayer::next_card(bool is_next) {
    const Value& cards = Player::getInstance().get_player_book_info_vector();
    const int64_t n = cards.len();
    if (n == 0) return;
    // Positions count from 1. If the shown card is not in the list, at stays n, so a step forward
    // starts at card 1.
    int64_t at = n;
    for (int64_t i = 1; i <= n; ++i)
        if (cards.get(i).get("book_id").to_string() == book_id_) at = i;
    // Browse opens on an owned card, so the walk ends at the latest on the card shown.
    for (int64_t step = 0; step < n; ++step) {
        // Wraps at both ends: with n = 5, forward from 5 gives 5 % 5 + 1 = 1, and back from 1
        // gives 5.
        at = is_next ? at % n + 1 : (at == 1 ? n : at - 1);
        if (cards.get(at).get("is_get").truthy()) break;
    }
    Value record = cards.get(at);
    set_cur_card(record.get("book_id").to_string());
    // The mark is set on cards reached by an arrow; the card the dialog opened with is not marked
    // here.
    record.set("is_see", true);
}

void CardLayer::close_self() {
    // begin_close lets only the first call through, so repeated taps do not restart the closing
    // animation.
    if (!begin_close()) return;
    engine::Ptr<CardLayer> keep(this);
    add_child(MaskLayer::create().get(), kClosingMaskZOrder);
    LayerManager::getInstance().remove_layer(this);
    // The layer stays in the scene while this plays; on_frame_event removes it when the
    // animation's end event arrives.
    timeline()->play(show_type_ == kReveal ? "get_card_out" : "card_out", false);
    UiEffects::play("Ui_Cancelitem_Audio");
}

void CardLayer::send_card_aquire_msg() { NotificationUtil::post("card_aquired", Value::table()); }

void CardLayer::on_frame_event(const std::string& name) {
    if (name == "get_card_in_end") {
        is_can_close_ = true;
        timeline()->play("get_card_show", true);
        send_card_aquire_msg();
    } else if (name == "card_out_end" || name == "get_card_out_end") {
        auto& callback = name == "card_out_end" ? show_finish_callback_ : finish_callback_;
        // The callback runs before remove_self, while the layer still exists.
        if (callback) callback();
        remove_self();
    }
}
