/*
 * Builds the pause dialog, switches sound and music, and routes the player back to the level, to a
 * replay or out of it. Every button's callback is set in the constructor, and continue, replay and
 * exit first go through close_self. Replay settles the run itself through apply_leave_rule, while
 * a normal exit hands over to GameLeaveLayer and a weekly exit goes straight to the run's end
 * screen. What a replay or exit costs turns on LevelPlayer::handled_in_game, which tells a touched
 * board from an untouched one.
 */
#include "UI/Layer/PauseLayer.h"

#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/GameObject.h"
#include "UI/Layer/GameLeaveLayer.h"
#include "UI/Layer/LevelInfoLayer.h"
#include "UI/Layer/WarningLayer.h"
#include "UI/Layer/WeekgameWinLayer.h"
#include "UI/Scene/SceneNavigator.h"
#include "engine/scene/Director.h"
#include "UI/Widget/ButtonWrap.h"
#include "core/LayerManager.h"
#include "core/LevelPlayer.h"
#include "core/MusicManager.h"
#include "core/ResourceManager.h"
#include "core/TalkingDataManager.h"
#include "core/UiEffects.h"
#include "engine/ui/Text.h"

// An untouched board gives back only energy its start spent: a run started from the command line
// spent none.
void PauseLayer::apply_leave_rule(Leave how) {
    LevelPlayer& player = LevelPlayer::get();
    // The two outcomes exclude each other: a touched board adds a failure and gives nothing back,
    // whichever way the player leaves. An untouched one adds no failure, and returns
    // play_once_need_power only if the start took it.
    if (player.handled_in_game()) {
        if (how == Leave::Exit) TalkingDataManager::getInstance().send_level_failure(player.current_level(), "退出游戏");
        player.add_mission_fail_times(player.current_level());
    } else if (player.power_spent_at_start()) {
        player.add_power(player.play_once_need_power());
    }
}

void PauseLayer::leave_level() {
    // The dialogs are cleared before the event goes out, so its listeners find none of them on the
    // stack. Being static, this also serves as a plain callback that needs no living PauseLayer.
    LayerManager::getInstance().clear_layer();
    engine::Director::instance().event_dispatcher().dispatch_custom(SceneNavigator::kLeaveLevelEvent);
}

PauseLayer::PauseLayer() : ModalLayer("PauseLayer", "pause.csb", "pause") {
    auto wrap = [this](const char* name) { return wrap_button(std::string("node/image_dia/") + name); };
    continue_ = wrap("button_continue");
    audio_ = wrap("button_audio");
    music_ = wrap("button_music");
    replay_ = wrap("button_replay");
    exit_ = wrap("button_exit");
    // The switches show the stored settings from the start; show_switch reaches the caption
    // through the button's image, so the buttons have to be wrapped by then.
    show_switch(*audio_, "text_audio", MusicManager::getEffectEnable());
    show_switch(*music_, "text_music", MusicManager::getBgMusicEnable());
    GameObject* scene = GameGlobals::get().Scene.get();
    // Decided once, while the dialog is built, and captured by the exit callback. With no scene
    // object the run counts as a normal one.
    const bool weekly = scene && scene->get("is_tournament").truthy();
    if (weekly) widget("node/image_dia/button_replay")->set_visible(false);

    continue_->addTouchEndCallback([this] {
        UiEffects::play("Click1_Audio");
        close_self();
    });
    audio_->addTouchEndCallback([this] {
        UiEffects::play("Click1_Audio");
        // The new state is the opposite of the stored one, and the same value is both saved and
        // drawn, so the button cannot drift from the setting.
        const bool on = !MusicManager::getEffectEnable();
        MusicManager::setEffectEnable(on);
        show_switch(*audio_, "text_audio", on);
    });
    music_->addTouchEndCallback([this] {
        UiEffects::play("Click1_Audio");
        const bool on = !MusicManager::getBgMusicEnable();
        MusicManager::setBgMusicEnable(on);
        show_switch(*music_, "text_music", on);
    });
    // Over the running level: after an untouched board its close leads to the hub, after a
    // touched one back into the level, whose failure is counted already.
    replay_->addTouchEndCallback([this] {
        UiEffects::play("Click1_Audio");
        close_self();
        auto info = LevelInfoLayer::create();
        LayerManager::getInstance().add_layer_to_scene(info.get());
        // handled_in_game picks the close callback here and the refund or failure in
        // apply_leave_rule below, so both steps act on the same condition.
        if (!LevelPlayer::get().handled_in_game()) {
            info->set_close_callback(leave_level);
            auto toast = WarningLayer::create();
            toast->set_text_string(ResourceManager::getInstance().getTextStringByKey("GameLeaveLayer_1").value_or(""));
            LayerManager::getInstance().add_layer_to_scene(toast.get());
        }
        apply_leave_rule(Leave::Replay);
    });
    exit_->addTouchEndCallback([this, weekly] {
        UiEffects::play("Click_Audio");
        close_self();
        if (weekly) {
            // The run ends with its own end screen: no leave dialog, no refund, no failure.
            if (run_end_callback_) run_end_callback_();
            auto end = WeekgameWinLayer::create();
            GameObject* level = GameGlobals::get().Scene.get();
            end->setConchNumber(level ? level->get("conch_collected").to_int(0) : 0);
            WeekgameWinLayer::show(end.get());
            return;
        }
        auto leave = GameLeaveLayer::create();
        LayerManager::getInstance().add_layer_to_scene(leave.get());
        leave->set_local_z_order(6);
    });
}

void PauseLayer::show_switch(ButtonWrap& button, const char* caption, bool on) {
    button.setDarkButton(engine::Value(on));
    // A layout without this caption is passed over, whereas widget() would throw.
    if (auto* text = dynamic_cast<engine::Text*>(button.getImage()->child_by_name(caption))) {
        text->set_color(on ? engine::Color3{25, 117, 158} : engine::Color3{96, 96, 96});
        text->set_opacity(on ? 255 : 230);
        text->set_local_z_order(1);
    }
}

void PauseLayer::close_self() {
    // The check has to come before the base call: the base returns nothing, and afterwards
    // is_closing() is true on a first and on a repeated call alike. Without it a second close
    // would start the fades again.
    if (is_closing()) return;
    ModalLayer::close_self();
    audio_->set_fade_out();
    music_->set_fade_out();
}
