#pragma once
#include <vector>

#include "engine/base/Value.h"

// Plays each story dialog once, on its level: the level map announces a level's start
// ("LEVEL_START->DIALOG") and its finish ("LEVEL_FINISH->DIALOG") with {constraint, show, func};
// the first unplayed trigger of that kind and level takes the moment over (show goes false), is
// saved as played, and its script plays over the hub, after which func runs.
//
//   DialogManager::get_instance().start();   // once, while the services start
//
// What has played is the device's file "dialog_progress": an entry for every trigger index, true
// once played, shared by every account on the device.
class DialogManager {
public:
    static constexpr const char* kListModule = "GameEx.Resources.DialogConfigs.DialogConfigList";
    static constexpr const char* kScriptFolder = "GameEx.Resources.DialogConfigs.";
    static constexpr const char* kProgressFile = "dialog_progress";
    static constexpr const char* kSavedFlag = "dialog_progress_saved";
    static constexpr const char* kStartEvent = "LEVEL_START->DIALOG";
    static constexpr const char* kFinishEvent = "LEVEL_FINISH->DIALOG";
    static constexpr int kZOrder = 999;

    // The one manager: the first call loads the triggers and the progress.
    static DialogManager& get_instance();
    // Listens for the map's moments on the director's events; started again, it listens anew
    // (a reset director has dropped every listener).
    void start();
    // Every trigger unplayed again, and saved so.
    void clear_progress();
    // A moment of the map: type "LEVEL_START" or "LEVEL_FINISH", param the DialogHookParam.
    void handle(const std::string& type, const engine::Value& param);

    // The trigger list with each trigger's `finished`.
    const engine::Value& triggers() const { return triggers_; }
    // The triggers of the list module as read (a deep copy): a list that is no list has none, and
    // a row that is no record stays in its place as a trigger that never plays, so every other
    // row keeps its index in the progress file. Each fault is logged.
    static engine::Value triggers_of(const engine::Value& list);
    // The script of a trigger's `config_file`, or its inline lines when it cannot be loaded.
    static engine::Value script_of(const engine::Value& trigger);

private:
    DialogManager();
    void load_progress();
    void save_progress();
    void play(const engine::Value& trigger, const engine::Value& func);

    engine::Value triggers_ = engine::Value::table();
    std::vector<unsigned long> listeners_;
};
