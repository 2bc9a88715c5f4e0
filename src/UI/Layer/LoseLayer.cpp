/*
 * Builds the lost-level screen and settles the loss in the constructor: the winning streak is
 * reset, the level's end reported and the friends' ranking requested before the opening has
 * finished. The chest hint waits for on_open_end. Close and retry both go through leave, which
 * runs once and hands the destination to ResultExit.
 */
#include "UI/Layer/LoseLayer.h"

#include "UI/Layer/MaskLayer.h"
#include "UI/Layer/RoleInfoLayer.h"
#include "UI/Widget/ButtonWrap.h"
#include "UI/Widget/LevelRankPanel.h"
#include "core/LayerManager.h"
#include "core/Mission_Data.h"
#include "core/MusicManager.h"
#include "core/Player.h"
#include "core/RPC.h"
#include "core/ResourceManager.h"
#include "core/TaskManager.h"
#include "core/UIHelpers.h"
#include "core/UiEffects.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

LoseLayer::LoseLayer() : ModalLayer("LoseLayer", "balance_lose.csb", "balance_lose") {
    Player& p = Player::getInstance();
    // Kept in a member so that the title and the later card lookup in on_open_end refer to the
    // same level.
    level_ = p.get_player_current_level();
    // At once, not at the end of the opening: a back key during it must not keep the streak.
    p.set_continue_pass_stage(0);
    TaskManager::report_level_end(false);

    auto& rm = ResourceManager::getInstance();
    widget_as<engine::Text>("node/image_dia/text_1")->set_string(rm.getTextStringByKey("LoseLayer_2").value_or(""));
    widget_as<engine::Text>("node/image_dia/image_stage_dia/text_stage")
        ->set_string(fill_text(rm.getTextStringByKey("LoseLayer_1").value_or("第%d关"), {std::to_string(level_)}));
    // Hidden first, so every early return in on_open_end leaves the hint off.
    widget("node/image_dia/image_box")->set_visible(false);
    widget("node/image_dia/text_2")->set_visible(false);
    widget_as<engine::ImageView>("node/image_dia/role")
        ->load_texture(ResultExit::role_picture("lose", p.get_player_cur_role_id()));

    auto wrap = [this](const char* name) { return wrap_button(std::string("node/image_dia/") + name); };
    close_ = wrap("button_close");
    retry_ = wrap("button_next");
    upgrade_ = wrap("button_upgrade");
    close_->addTouchEndCallback([this] {
        UiEffects::play("Ui_Cancelitem_Audio");
        close_self();
    });
    retry_->addTouchEndCallback([this] {
        UiEffects::play("Click1_Audio");
        leave(ResultExit::Where::Again);
    });
    // Opens on top without going through leave, so this screen stays and can still be closed or
    // retried afterwards.
    upgrade_->addTouchEndCallback([] {
        UiEffects::play("Click1_Audio");
        LayerManager::getInstance().add_layer_to_scene(RoleInfoLayer::create().get());
    });
    // No upload from a lost level: the friends' ranking is asked for at once.
    rank_ = std::make_unique<LevelRankPanel>(this, "balance_lose.csb", root(), kRankReveal);
    rank_->request_friends();
    MusicManager::play_bg_music(rm.getAudioPathByKey("Lose_Music").value_or("Lose_Music"), false);
}

// Defined here, where LevelRankPanel is a complete type; the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
LoseLayer::~LoseLayer() = default;

void LoseLayer::on_open_end() {
    // The lookup goes from level to mission, from mission to card, and from card to the player's
    // own book entry. A missing link, or a card already obtained, ends it without a hint.
    engine::Value row = Mission_Data::getInstance().get_mission_info_by_level(level_);
    if (!row.is_table()) return;
    engine::Value card = Mission_Data::getInstance().get_generate_card_by_mission(row.get("mission_id").as_string());
    if (!card.is_table()) return;
    engine::Value mine = Player::getInstance().get_player_book_info_by_id(card.get("book_id"));
    if (!mine.is_table() || mine.get("is_get").truthy()) return;
    widget("node/image_dia/image_box")->set_visible(true);
    widget("node/image_dia/text_2")->set_visible(true);
    timeline()->play("button_next_cycle", true);
}

void LoseLayer::close_self() { leave(ResultExit::Where::Hub); }

// Close and retry: the first one wins. A ranking answer after it finds no target.
void LoseLayer::leave(ResultExit::Where where) {
    if (!begin_close()) return;
    // Removal may drop the last other reference to this layer, whose buttons hold the callback now
    // running. This one keeps both alive until ResultExit::go has returned.
    engine::Ptr<LoseLayer> keep(this);
    RPC::get_instance().unregister_target(this);
    if (where == ResultExit::Where::Again) {
        remove_self();
    } else {
        add_child(MaskLayer::create().get(), kClosingMaskZOrder);
        LayerManager::getInstance().remove_layer(this);
    }
    ResultExit::go(where);
}
