#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "GameEx/Foundations/LevelStartRecord.h"
#include "engine/events/EventRouter.h"

class LevelSession;
class LoadingScene;
namespace engine {
class Scene;
}

// Replaces the running scene, and is the one owner of the level session: a level starts behind
// a loading scene in a session of its own, and its session ends (by the level's result, by the
// pause dialog's leave, by the next start, or at exit) before the next scene runs.
//
//   auto& nav = SceneNavigator::instance();
//   nav.show_first_scene();                 // the start scene
//   nav.start_level(record, error);         // the level builds behind a loading scene
//   ...                                     // "LEVEL_RESULT" opens the win or lose screen, whose
//                                           // ways out (or "LEAVE_LEVEL") lead through a loading
//                                           // scene back to the hub; the level ends as it takes over
class SceneNavigator {
public:
    // What the level's HUD raises once its end animations are done: {result, score, stars}.
    static constexpr const char* kLevelResultEvent = "LEVEL_RESULT";
    // What the pause dialog's leave raises once its dialogs have closed.
    static constexpr const char* kLeaveLevelEvent = "LEAVE_LEVEL";

    static SceneNavigator& instance();

    // The game's first scene: the start scene (logo, update check, login, then the hub).
    void show_first_scene();
    // The account switch's way back: next frame, out of the wake-up poll or the button that asked,
    // a new start scene is asked for; the running level (if any) ends as it takes over.
    void show_start_scene();
    // The title card, over which the UI kit's demos open.
    void show_title();
    // The hub through a map-mode loading scene, at the player's current section; with
    // next_level, at the next level's map with its information screen. A running level ends
    // as the loading scene takes over.
    void show_hub(bool next_level = false);
    // Ends a weekly run next frame (out of the end screen's own callbacks), then the hub
    // through a map-mode loading scene: the world map with the weekly hub over it.
    void show_weekly_hub();
    // Ends a running level, then builds this one in a new session behind a level-mode loading
    // scene (the one given, else a new one), with `program_folder` (when given) first in the
    // program lookup for the session's life. False and the builder's error when the build fails
    // at once; the session has ended then.
    bool start_level(const LevelStartRecord& record, std::string& error, const std::string& program_folder = "",
                     LoadingScene* loading = nullptr);
    // Ends the running level's session now (nothing when none runs). The caller shows what follows.
    void end_level();
    // Clears the layer stack and has the scene replace the running one next frame; a running
    // level ends at the start of that frame, just before the switch.
    void replace_scene(engine::Scene* scene);
    // The running level's session; null between levels.
    LevelSession* level() const { return session_.get(); }

    // A level whose start record carries no seed takes one derived from this seed and its level
    // number, so a replayed session draws the same boards; nothing: drawn as the level builds.
    void set_replay_seed(std::optional<uint64_t> seed) { replay_seed_ = seed; }
    static int64_t seed_for_level(uint64_t replay_seed, int level);
    // Ends the level and forgets every setting (the frame loop is about to be reset or end).
    void reset();

private:
    SceneNavigator() = default;
    void listen();
    // Next frame, out of the callbacks that asked, shows the hub (at the next level's
    // information screen, or with the weekly hub over it); the level ends as it takes over.
    enum class After { Hub, NextLevel, WeeklyHub };
    void leave_next_frame(After after = After::Hub);
    // The world map with the weekly hub over it, through a map-mode loading scene.
    void open_weekly_hub();
    void open_result_screen(const std::string& result, int score, int stars);

    std::unique_ptr<LevelSession> session_;
    std::optional<uint64_t> replay_seed_;
    engine::EventRouter::ListenerId result_listener_ = 0, leave_listener_ = 0;
};
