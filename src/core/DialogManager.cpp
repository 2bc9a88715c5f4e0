/*
 * Turns the level map's start and finish events into story dialogs, at most one for each event.
 * The trigger list is copied from its data module, and the `finished` flag of each record is
 * filled from the progress file, matched by index. handle picks the first fitting trigger, marks
 * and saves it, and hands its script to a DialogLayer. Because progress is stored by position,
 * inserting or reordering triggers in the list would attach old progress to the wrong dialogs.
 */
#include "core/DialogManager.h"

#include "GameEx/Foundations/Utils/FileManipulator.h"
#include "GameEx/Foundations/Utils/Function.h"
#include "GameEx/Foundations/Utils/SafeRequire.h"
#include "UI/Layer/DialogLayer.h"
#include "engine/base/Log.h"
#include "engine/events/EventRouter.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"

using engine::Value;

DialogManager& DialogManager::get_instance() {
    // Never destroyed: its listeners live for the whole run.
    static auto* manager = new DialogManager();
    return *manager;
}

DialogManager::DialogManager() {
    // The triggers come first: load_progress walks them to set their flags, and would save an
    // empty map if none were there yet.
    triggers_ = triggers_of(SAFE_REQUIRE(kListModule));
    if (triggers_.len() == 0) engine::logf("story dialogs: the trigger list %s is missing or empty", kListModule);
    load_progress();
}

Value DialogManager::triggers_of(const Value& list) {
    Value triggers = Value::table();
    if (!list.is_table()) {
        engine::logf("story dialogs: the trigger list %s holds %s, not a list", kListModule, list.type_name());
        return triggers;
    }
    for (int64_t i = 1, n = list.len(); i <= n; ++i) {
        const bool record = list[i].is_table();
        if (!record) engine::logf("story dialogs: trigger %lld of %s is no record; it never plays", static_cast<long long>(i), kListModule);
        // The record is copied because `finished` is written into it later, which must not reach
        // the list that was passed in. An empty table has no condition type, so it matches no
        // event.
        triggers.set(i, record ? Function::copy(list[i]) : Value::table());
    }
    return triggers;
}

void DialogManager::start() {
    auto& events = engine::Director::instance().event_dispatcher();
    // Listeners of an earlier start are removed first, or one event would be handled twice.
    for (unsigned long id : listeners_) events.remove_listener(id);
    auto* owner = engine::Director::instance().notification_node();
    // The map sends its hook parameter as the event's data.
    auto param_of = [](const engine::EventCustom& e) { return e.data["param"].is_table() ? e.data["param"] : e.data; };
    listeners_ = {
        events.add_custom_listener(kStartEvent, [this, param_of](engine::EventCustom& e) { handle("LEVEL_START", param_of(e)); }, owner),
        events.add_custom_listener(kFinishEvent, [this, param_of](engine::EventCustom& e) { handle("LEVEL_FINISH", param_of(e)); }, owner)};
}

void DialogManager::load_progress() {
    SAFE_REQUIRE_DROP(kProgressFile);
    // The flag alone never decides: a lost or damaged key-value store must not wipe the progress.
    if (!engine::KeyValueStore::instance().get_bool(kSavedFlag, false) && SAFE_REQUIRE_NIL(kProgressFile).is_nil())
        save_progress();
    SAFE_REQUIRE_DROP(kProgressFile);
    const Value saved = SAFE_REQUIRE(kProgressFile);
    // Only a stored true counts as played, so a missing index, as for a newly appended trigger, or
    // a value of another type leaves the dialog unplayed.
    for (int i = 1; i <= triggers_.len(); ++i) triggers_[i].set("finished", saved[i] == Value(true));
}

void DialogManager::save_progress() {
    engine::KeyValueStore::instance().set_bool(kSavedFlag, true);
    Value map = Value::table();
    for (int i = 1; i <= triggers_.len(); ++i) map.set(i, triggers_[i]["finished"] == Value(true));
    if (!FileManipulator::getInstance().writeToFile(kProgressFile, kProgressFile, map))
        engine::log("story dialogs: the progress could not be saved");
}

void DialogManager::clear_progress() {
    for (int i = 1; i <= triggers_.len(); ++i) triggers_[i].set("finished", false);
    save_progress();
    load_progress();
}

void DialogManager::handle(const std::string& type, const Value& param) {
    if (!param.is_table()) return;
    for (int i = 1; i <= triggers_.len(); ++i) {
        const Value trigger = triggers_[i];
        const Value condition = trigger["toggle_condition"];
        // Type and constraint must both match; a finished trigger is passed over, so a second
        // trigger with the same condition gets its turn at the next such event.
        if (trigger["finished"] == Value(true) || condition["type"] != Value(type) || condition["constraint"] != param["constraint"])
            continue;
        // The change is made in the sender's own table, which is how the map learns that a dialog
        // has taken the moment.
        param.set("show", false);
        // Saved before it plays: leaving the app during the dialog does not bring it back.
        trigger.set("finished", true);
        save_progress();
        play(trigger, param["func"]);
        return;
    }
}

Value DialogManager::script_of(const Value& trigger) {
    const Value script = SAFE_REQUIRE_NIL(kScriptFolder + trigger["config_file"].to_string());
    if (script.is_table()) return script;
    engine::logf("story dialogs: the script %s cannot be loaded", trigger["config_file"].to_string().c_str());
    // With neither a script nor inline lines the player gets an empty table, and not nil.
    return trigger["config"].is_table() ? trigger["config"] : Value::table();
}

void DialogManager::play(const Value& trigger, const Value& func) {
    auto player = DialogLayer::create();
    player->init_with_config(script_of(trigger));
    // func is captured by value because the dialog ends long after the event's data is gone from
    // this call.
    player->set_finish_callback([func] {
        if (func.is_function()) func.call();
    });
    player->start();
    if (auto* scene = engine::Director::instance().running_scene()) scene->add_child(player.get(), kZOrder);
}
