/*
 * Fills three album cards from a skin's unlock condition and turns a press on one into a bubble
 * that can take the player to the level yielding it. fill_cards stores the card ids in cards_ and
 * press_card reads them back, so a dialog has to be filled before a press means anything. The
 * bubble's button runs go, which closes the dialog, runs the switch callback and hands over to
 * jump_to_level. There the way splits: a hub switches to the level itself, otherwise a new
 * information screen takes the place of an open one.
 */
#include "UI/Layer/UnlockLayer.h"

#include "UI/Layer/CommonPopupLayer.h"
#include "UI/Layer/LevelInfoLayer.h"
#include "UI/Scene/ExternalScene.h"
#include "UI/Widget/ButtonWrap.h"
#include "core/Book_Data.h"
#include "core/LayerManager.h"
#include "core/Mission_Data.h"
#include "core/Player.h"
#include "core/ResourceManager.h"
#include "core/Skin_Data.h"
#include "core/UIHelpers.h"
#include "core/UiEffects.h"
#include "engine/base/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

using engine::Value;

namespace {
std::string card_path(int i) { return "panel_book/card_" + std::to_string(i); }
std::string text_key(const std::string& key, const char* fallback) {
    return ResourceManager::getInstance().getTextStringByKey(key).value_or(fallback);
}
}  // namespace

// The prefix selects the texts of the concrete dialog: with "UnlockRoleLayer" the card captions
// come from the key "UnlockRoleLayer_3", the bubble's sentence from "_1" and its button from "_2".
UnlockLayer::UnlockLayer(const std::string& node_name, const std::string& layout, const std::string& text_prefix)
    : ModalLayer(node_name, layout, node_name), text_prefix_(text_prefix) {
    for (int i = 1; i <= 3; ++i) {
        auto card = wrap_button(card_path(i));
        card->addTouchEndCallback([this, i] { press_card(i); });
    }
    wrap_close_button("button_close");
}

void UnlockLayer::set_go_on_enable(bool flag) {
    // Kept as well as applied, because fill_cards sets the touch state of the cards again from
    // this field.
    card_enable_ = flag;
    for (int i = 1; i <= 3; ++i) widget(card_path(i))->set_touch_enabled(flag);
}

void UnlockLayer::fill_cards(const std::string& skin_id) {
    Value needed = Skin_Data::getInstance().get_skin_info_by_id(skin_id).get("unlock_condition");
    for (int i = 1; i <= 3; ++i) {
        // The condition is read with keys 1 to 3 while cards_ counts from 0, so card 2 of the
        // layout is cards_[1]; press_card makes the same shift.
        cards_[i - 1] = needed.get(i).to_string();
        Value row = Book_Data::getInstance().get_book_info_by_id(cards_[i - 1]);
        auto* card = widget_as<engine::ImageView>(card_path(i));
        auto* picture = widget_as<engine::ImageView>(card_path(i) + "/image_role");
        card->set_touch_enabled(card_enable_);
        // An owned card gets the frame of its rank (rank 1 if the row has none) and its picture;
        // one not owned gets the locked frame. Visibility is set in both branches, so the dialog
        // can be filled again for another skin.
        if (Player::getInstance().get_player_book_info_by_id(cards_[i - 1]).get("is_get").truthy()) {
            card->load_texture(Book_Data::getInstance().get_rank_res_by_res(row.get("books_rank").to_int(1)).value_or(""));
            picture->load_texture(row.get("res_key").to_string());
            picture->set_visible(true);
        } else {
            card->load_texture(Book_Data::getInstance().get_book_unlock_res());
            picture->set_visible(false);
        }
        Value level = Mission_Data::getInstance().get_mission_info_by_id(row.get("generate_mission_id").to_string());
        widget_as<engine::Text>(card_path(i) + "/text_num")
            ->set_string(fill_text(text_key(text_prefix_ + "_3", "No.%d"), {std::to_string(level.get("mission_level").to_int())}));
    }
}

void UnlockLayer::press_card(int index) {
    UiEffects::play("Click1_Audio");
    const std::string& card_id = cards_[index - 1];
    Value row = Book_Data::getInstance().get_book_info_by_id(card_id);
    const std::string level_id = row.get("generate_mission_id").to_string();
    Value level = Mission_Data::getInstance().get_mission_info_by_id(level_id);
    auto bubble = CommonPopupLayer::create();
    CommonPopupLayer* b = bubble.get();
    bubble->disable_close();
    engine::Widget* card = widget(card_path(index));
    // The card's own origin in world coordinates, so the bubble appears at the card that was
    // pressed.
    bubble->set_position(card->convert_to_world_space({0, 0}));
    engine::Ptr<UnlockLayer> self(this);
    // The callback captures the dialog by counted pointer but the bubble by plain pointer, since a
    // counted pointer to the bubble in its own callback would form a cycle and keep it alive.
    bubble->show_card_level("",
                            fill_text(text_key(text_prefix_ + "_1", "你可以在关卡%d中找到"),
                                      {std::to_string(level.get("mission_level").to_int())}),
                            text_key(text_prefix_ + "_2", "出发"),
                            [b, self, level_id] {
                                b->close_self();
                                self->go(level_id);
                            },
                            nullptr);
    Player& p = Player::getInstance();
    if (p.get_player_book_info_by_id(card_id).get("is_get").truthy()) bubble->disable_get();
    bubble->set_get_dark(p.get_player_mission_info_by_id(level_id).get("is_enable").truthy());
}

// The bubble, this dialog and the role screen each take their own entry off the stack first, so
// the stack then holds what it held below the role screen.
void UnlockLayer::go(const std::string& level_id) {
    close_self();
    if (switch_callback_) switch_callback_();
    jump_to_level(level_id);
}

void UnlockLayer::jump_to_level(const std::string& level_id) {
    Value level = Mission_Data::getInstance().get_mission_info_by_id(level_id);
    // A row without these fields leads to section 1, level 1.
    const int section = level.get("mission_section").to_int(1), number = level.get("mission_level").to_int(1);
    auto* hub = dynamic_cast<ExternalScene*>(engine::Director::instance().running_scene());
    // Both must hold: the stored flag, which counts as true when it was never written, and a
    // running scene that is the hub. On any other scene the cast gives null and the code below
    // opens the screen directly.
    if (engine::KeyValueStore::instance().get_bool("is_section_layer", true) && hub) {
        hub->switch_to_level_info(section, number);
        return;
    }
    // The open information screen gives way, and its close callback goes with the new one, so
    // that it runs once, when the player leaves the card's level screen.
    std::function<void()> on_close;
    auto* scene = engine::Director::instance().running_scene();
    auto* open = scene ? dynamic_cast<LevelInfoLayer*>(scene->child_by_tag(LevelInfoLayer::kTag)) : nullptr;
    // A screen that is already closing keeps its callback, and the new one then starts with none.
    if (open && !open->is_closing()) {
        on_close = open->get_close_callback();
        // Cleared before close_self, so that closing the old screen finds no callback to run.
        open->set_close_callback(nullptr);
        open->close_self();
    }
    // LevelInfoLayer::create takes no arguments and no level is handed to the screen afterwards,
    // so the choice travels through the player's current section and level, which are set first.
    Player::getInstance().set_player_current_section(section);
    Player::getInstance().set_player_current_level(number);
    auto info = LevelInfoLayer::create();
    info->set_close_callback(std::move(on_close));
    LayerManager::getInstance().add_layer_to_scene(info.get());
}
