#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/base/Value.h"

// The tutorial: a tree of steps ("accepters") that wait for named events sent with
// TRIGGER_EVENT. A step starts when its enter rule matches (it may show an overlay, run hooks,
// take over a screen action passed through HOOKABLE_CALL and play a voice) and completes when its
// exit rule matches; a running step offers every event to its own steps first. The top-level
// steps that are done are recorded in the device's file "tutorial_progress", so they never run
// again.
//
//   TutorialManager::get_instance().start();       // once, while the services start
//   TRIGGER_EVENT("GAME_START", Value::record({{"level", 1}}));   // reaches trigger_event
//
// Accepters are tables as the tree module gives them, with the fields the engine adds: `state`
// ("ready", "started", "finished", "interrupted", "revoked"), `id` (its path, "/a/b"),
// `interface` (its overlay while started) and `hitcher_info` (the action it took over).
class TutorialManager {
public:
    using Hook = std::function<void(const engine::Value& accepter)>;
    using Hooks = std::map<std::string, Hook, std::less<>>;

    static constexpr const char* kConfigModule = "GameEx.Resources.Tutorial.TutorialConfig";
    static constexpr const char* kProgressFile = "tutorial_progress";
    static constexpr const char* kSavedFlag = "tutorial_progress_saved";
    static constexpr const char* kCheckpointStart = "CHECKPOINT_START";
    static constexpr const char* kRevokeDelayed = "REVOKE_DELAYED";
    static constexpr double kVoiceWindow = 0.3;

    // The one engine, never destroyed; creating it routes every TRIGGER_EVENT to trigger_event.
    static TutorialManager& get_instance();

    // Loads the progress, the tree module and the hook table, then strips the recorded steps.
    void start();
    // The same with a given tree (copied) and hooks: what start() does with the shipped ones.
    void start(const engine::Value& tree, Hooks hooks);
    // Forgets the progress (the file is written empty), the tree and the hooks, so the next start
    // reads everything afresh. An overlay on screen is not finished.
    void reset();
    // One event {name, param}: dispatched through the tree, then checkpoints are recorded and
    // finished steps stripped. A missing name counts as "INVALID_EVENT", a missing param as {}.
    void trigger_event(const engine::Value& event);

    // The top-level list (name to accepter) as it stands; the step at a path, or nil.
    const engine::Value& tree() const { return tree_; }
    engine::Value accepter(const std::string& path) const;
    // Recorded top-level names, each mapped to true.
    const engine::Value& progress() const { return progress_; }
    // Every top-level name of the shipped tree: what a finished tutorial records.
    static engine::Value shipped_names();
    // Records every top-level step of the loaded tree as done, saves, and strips them: a
    // prepared profile of a player past the tutorial.
    void record_all_done();

private:
    struct Mark {
        bool consumed = false;
    };
    TutorialManager();

    void load_progress();
    void save_progress();
    void preprocess(const engine::Value& list, const std::string& parent_id);
    void dispatch_event(const engine::Value& list, const engine::Value& event, Mark& mark);
    bool evaluate_event(const engine::Value& rule, const engine::Value& event) const;
    bool check_finish(const std::string& path) const;
    void start_tutorial(const engine::Value& accepter);
    void complete_tutorial(const engine::Value& accepter);
    void interrupt_dispatch(const engine::Value& list);
    void revoke(const engine::Value& accepter, bool forced);
    void call(const engine::Value& record, const engine::Value& accepter);
    void raise(const char* name, const engine::Value& accepter);
    void create_interface(const engine::Value& accepter);
    void clear_interface(const engine::Value& accepter);
    void tag_checkpoint();
    void strip_completed_tutorial();

    engine::Value tree_ = engine::Value::table();
    engine::Value progress_ = engine::Value::table();
    Hooks hooks_;
};
