#pragma once
#include "UI/Layer/ModalLayer.h"

class ButtonWrap;

// The pause dialog over a running level ("pause.csb"): continue, the sound-effect and music
// switches, replay and exit. The level goes on underneath; the dialog only keeps touches away.
// Exit opens the leave confirmation (in a weekly run it ends the run).
//
//   LayerManager::getInstance().add_layer_to_scene(PauseLayer::create().get());
class PauseLayer : public ModalLayer {
public:
    // Leaving or restarting a level: an untouched board gives the run's energy back, a touched
    // one counts a failure for the level; only an exit reports that failure as one.
    enum class Leave { Exit, Replay };
    static void apply_leave_rule(Leave how);
    // Closes the level's dialogs and reports the leave (SceneNavigator::kLeaveLevelEvent).
    static void leave_level();

    PauseLayer();
    static engine::Ptr<PauseLayer> create() { return engine::make<PauseLayer>(); }

    void close_self() override;
    // Run when the exit of a weekly run puts up the run's end screen, before it counts the shells.
    void set_run_end_callback(std::function<void()> f) { run_end_callback_ = std::move(f); }

private:
    void show_switch(ButtonWrap& button, const char* caption, bool on);

    engine::Ptr<ButtonWrap> exit_, audio_, music_, replay_, continue_;
    std::function<void()> run_end_callback_;
};
