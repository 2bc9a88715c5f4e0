/*
 * Asks the player to confirm leaving a level, with wording that depends on whether the level has
 * been handled. The exit button applies the leave rule at once, but the level is left only when
 * the closing animation reports its end. Until then exit_ carries the choice from the button to
 * the frame event.
 */
#include "UI/Layer/GameLeaveLayer.h"

#include "UI/Layer/MaskLayer.h"
#include "UI/Layer/PauseLayer.h"
#include "UI/Widget/ButtonWrap.h"
#include "core/LayerManager.h"
#include "core/LevelPlayer.h"
#include "core/ResourceManager.h"
#include "core/UiEffects.h"
#include "engine/ui/Text.h"

GameLeaveLayer::GameLeaveLayer() : ModalLayer("GameLeaveLayer", "game_leave.csb", "exit") {
    auto* text = widget_as<engine::Text>("node/image_dia/text_1");
    const bool touched = LevelPlayer::get().handled_in_game();
    auto& rm = ResourceManager::getInstance();
    if (!touched) {
        widget("node/image_dia/image_tamokid")->set_visible(false);
        text->set_string(rm.getTextStringByKey("GameLeaveLayer_1").value_or(""));
        text->set_position(text->position() + engine::Vec2(85, -100));
    } else {
        text->set_string(rm.getTextStringByKey("GameLeaveLayer_2").value_or("会失去3盒饼干哦！"));
    }
    exit_btn_ = wrap_button("node/image_dia/button_exit");
    exit_btn_->addTouchEndCallback([this] {
        UiEffects::play("Ui_Cancelitem_Audio");
        // Without this check, a press during the closing animation could apply the leave rule
        // again or turn a continue into an exit.
        if (is_closing()) return;
        exit_ = true;
        PauseLayer::apply_leave_rule(PauseLayer::Leave::Exit);
        close_self();
    });
    continue_btn_ = wrap_button("node/image_dia/button_continue");
    continue_btn_->addTouchEndCallback([this] {
        UiEffects::play("Click1_Audio");
        exit_ = false;
        close_self();
    });
}

void GameLeaveLayer::close_self() {
    if (!begin_close()) return;
    add_child(MaskLayer::create().get(), kClosingMaskZOrder);
    LayerManager::getInstance().remove_layer(this);
    timeline()->play("exit_continue", false);
}

void GameLeaveLayer::on_frame_event(const std::string& name) {
    if (name != "exit_continue_end") return;
    // Copied first because remove_self may destroy this object, after which exit_ could not be
    // read.
    const bool leave = exit_;
    remove_self();
    if (leave) PauseLayer::leave_level();
}
