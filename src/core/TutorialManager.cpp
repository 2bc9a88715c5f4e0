/*
 * Walks a tree of steps for each event and moves the matching ones through their states.
 * trigger_event tidies the event, dispatch_event finds the step that takes it, and start_tutorial
 * or complete_tutorial run its hooks, overlay and voice. Both raise further events, so
 * trigger_event is re-entered while an outer pass is still walking the tree, and state has to be
 * checked again after such calls. Tables are shared by reference: a set on an accepter changes the
 * tree itself. After each pass the finished top-level names go to progress_ and their steps leave
 * the tree.
 */
#include "core/TutorialManager.h"

#include "GameEx/Foundations/Utils/FileManipulator.h"
#include "GameEx/Foundations/Utils/Function.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "GameEx/Foundations/Utils/SafeRequire.h"
#include "GameEx/Resources/Tutorial/TutorialScript.h"
#include "UI/Layer/TutorialInterface.h"
#include "core/MusicManager.h"
#include "engine/base/Log.h"
#include "engine/platform/KeyValueStore.h"

using engine::Value;

namespace {
// A step goes from ready to started, then to finished by its own exit rule or to interrupted when
// its parent completes. Finished and interrupted steps can become revoked; a ready one cannot.
constexpr const char* kReady = "ready";
constexpr const char* kStarted = "started";
constexpr const char* kFinished = "finished";
constexpr const char* kInterrupted = "interrupted";
constexpr const char* kRevoked = "revoked";

bool in_state(const Value& accepter, const char* state) { return accepter["state"] == Value(state); }

// Returns a separate vector, so callers may change the table while they loop. Anything but a table
// counts as empty.
std::vector<engine::Table::Entry> entries_of(const Value& v) {
    return v.is_table() ? v.as_table().entries() : std::vector<engine::Table::Entry>{};
}

std::vector<Value> values_of(const Value& v) {
    std::vector<Value> out;
    for (const auto& entry : entries_of(v)) out.push_back(entry.second);
    return out;
}
}  // namespace

TutorialManager& TutorialManager::get_instance() {
    // Never destroyed: overlays and hooks may still call in during static destruction.
    static auto* manager = new TutorialManager();
    return *manager;
}

TutorialManager::TutorialManager() {
    set_tutorial_event_hook([this](engine::EventCustom& event) { trigger_event(event.data); });
}

void TutorialManager::start() {
    Value tree = SAFE_REQUIRE(kConfigModule);
    // Only logged: the start goes on, and a value that is not a table becomes an empty tree.
    if (!tree.is_table() || tree.as_table().empty()) engine::logf("tutorial: the tree %s is missing or empty", kConfigModule);
    start(tree, TutorialScript::hooks());
}

void TutorialManager::start(const Value& tree, Hooks hooks) {
    // Comes first, because the strip at the end goes by progress_.
    load_progress();
    // Copied because preprocess writes states and ids into the tree and removes bad steps, while
    // shipped_names still reads the module's own table.
    tree_ = tree.is_table() ? Function::copy(tree) : Value::table();
    hooks_ = std::move(hooks);
    preprocess(tree_, "");
    strip_completed_tutorial();
}

void TutorialManager::reset() {
    progress_ = Value::table();
    save_progress();
    SAFE_REQUIRE_DROP(kProgressFile);
    SAFE_REQUIRE_DROP(kConfigModule);
    tree_ = Value::table();
    hooks_.clear();
}

void TutorialManager::load_progress() {
    SAFE_REQUIRE_DROP(kProgressFile);
    // The flag alone never decides: a lost or damaged key-value store must not wipe the progress.
    if (!engine::KeyValueStore::instance().get_bool(kSavedFlag, false) && SAFE_REQUIRE_NIL(kProgressFile).is_nil())
        save_progress();
    // Dropped a second time: the check above may have cached the module, and save_progress may
    // have written a new file since.
    SAFE_REQUIRE_DROP(kProgressFile);
    progress_ = Value::table();
    // Only names recorded as true count: the file is outside input.
    for (const auto& [name, done] : entries_of(SAFE_REQUIRE(kProgressFile)))
        if (name.is_string() && done == Value(true)) progress_.set(name, true);
}

// A failed write is only logged; progress_ in memory stays valid for this run.
void TutorialManager::save_progress() {
    engine::KeyValueStore::instance().set_bool(kSavedFlag, true);
    if (!FileManipulator::getInstance().writeToFile(kProgressFile, kProgressFile, progress_))
        engine::log("tutorial: the progress could not be saved");
}

// Reads the module rather than tree_, so names already stripped are included.
Value TutorialManager::shipped_names() {
    Value names = Value::table();
    for (const auto& entry : entries_of(SAFE_REQUIRE(kConfigModule))) names.push(entry.first);
    return names;
}

void TutorialManager::record_all_done() {
    // Covers the steps still in the tree; stripped ones are in progress_ already. A step that is
    // running is recorded too, but stays in the tree until it is no longer started.
    for (const Value& name : tree_.as_table().keys()) progress_.set(name, true);
    save_progress();
    strip_completed_tutorial();
}

// A step the tree cannot run (no rules, a name with "/") is left out with a line naming it, so a
// broken tree still runs its sound steps.
void TutorialManager::preprocess(const Value& list, const std::string& parent_id) {
    for (const auto& [name, accepter] : list.as_table().entries()) {
        // Builds the path that accepter() later takes apart: step b inside step a gets "/a/b". A
        // "/" within a name would make that path ambiguous.
        const std::string id = parent_id + "/" + name.to_string();
        const Value event = accepter["event"];
        if (!name.is_string() || name.as_string().find('/') != std::string::npos || !accepter.is_table() ||
            !event["enter"]["name"].is_string() || !event["exit"]["name"].is_string()) {
            engine::logf("tutorial: step %s has no enter and exit rule and is left out", id.c_str());
            list.as_table().erase(name);
            // The steps nested in a step left out are not visited either.
            continue;
        }
        accepter.set("state", kReady);
        accepter.set("id", id);
        // Gives every kept step a nested table, since dispatch_event and preprocess use the list
        // as a table without checking.
        if (!accepter["nested"].is_table()) accepter.set("nested", Value::table());
        for (const Value& entry : values_of(accepter["interface_config"]["indication"]))
            if (entry["routine"].is_string()) {
                // Turns a routine such as "a/b/c" into the list a, b, c. Entries whose routine is
                // not text are left alone.
                Value routine = Value::table();
                for (const std::string& piece : SPLIT_STRING(entry["routine"].as_string(), "/").value_or(std::vector<std::string>{}))
                    routine.push(piece);
                entry.set("routine", routine);
            }
        preprocess(accepter["nested"], id);
    }
}

void TutorialManager::trigger_event(const Value& given) {
    // A new outer table, so filling in defaults does not alter the caller's event. The param table
    // is still the sender's own.
    Value event = Value::table();
    event.set("name", given["name"].is_string() ? given["name"] : Value("INVALID_EVENT"));
    event.set("param", given["param"].is_table() ? given["param"] : Value::table());
    Mark mark;
    // Held: a hook may reset the engine while the event runs.
    Value tree = tree_;
    dispatch_event(tree, event, mark);
    // Recording has to come before stripping, which removes only what progress_ names.
    tag_checkpoint();
    strip_completed_tutorial();
}

// Goes depth first and lets one step in a list take the event; its later siblings do not see it.
// The keys are gathered before the loop because steps may be erased during it.
void TutorialManager::dispatch_event(const Value& list, const Value& event, Mark& mark) {
    if (mark.consumed) return;
    for (const Value& name : list.as_table().keys()) {
        // A raise inside this pass may have stripped a later sibling.
        const Value accepter = list[name];
        if (!accepter.is_table()) continue;
        if (in_state(accepter, kStarted)) {
            dispatch_event(accepter["nested"], event, mark);
            // The state is read again because an event raised by a nested step may have ended this
            // one. The nested steps' mark is not looked at, so one event can complete a nested
            // step and then its parent.
            if (in_state(accepter, kStarted) && evaluate_event(accepter["event"]["exit"], event)) {
                mark.consumed = true;
                complete_tutorial(accepter);
            }
        } else if (in_state(accepter, kReady) && evaluate_event(accepter["event"]["enter"], event)) {
            const Value hitcher = event["param"]["hitcher_info"];
            if (hitcher.is_table()) {
                // Marks the sender's own table, so the sender can see that a step took the action
                // over.
                hitcher.set("added", true);
                accepter.set("hitcher_info", hitcher);
            }
            start_tutorial(accepter);
            // Offers the same event to the nested steps of a step that has just started: if /a and
            // /a/b both enter on it, both start in one pass. The check is needed because the raise
            // in start_tutorial may already have completed this step.
            if (in_state(accepter, kStarted)) {
                Mark own;
                dispatch_event(accepter["nested"], event, own);
            }
            mark.consumed = true;
        }
        if (mark.consumed) return;
    }
}

// All constraints must hold, and without any the name alone decides. The key "tutorial" holds the
// path of a step that must be done. Other keys compare type as well as value, so the text "1" does
// not match the number 1.
bool TutorialManager::evaluate_event(const Value& rule, const Value& event) const {
    if (rule["name"] != event["name"]) return false;
    const Value param = event["param"];
    for (const auto& [key, wanted] : entries_of(rule["constraint"])) {
        if (key == Value("tutorial")) {
            if (!check_finish(wanted.to_string())) return false;
        } else if (param[key].type() != wanted.type() || param[key] != wanted) {
            return false;
        }
    }
    return true;
}

// Splitting "/a/b" gives an empty piece, a and b, so the walk begins at index 1. A path without
// "/" gives nil, and so does one that names a missing step at any level.
Value TutorialManager::accepter(const std::string& path) const {
    const auto pieces = SPLIT_STRING(path, "/");
    if (!pieces || pieces->size() < 2) return Value();
    Value list = tree_, found;
    for (std::size_t i = 1; i < pieces->size(); ++i) {
        found = list[(*pieces)[i]];
        if (!found.is_table()) return Value();
        list = found["nested"];
    }
    return found;
}

bool TutorialManager::check_finish(const std::string& path) const {
    const Value found = accepter(path);
    // Revoked counts as done, because a step without delayed revocation passes from finished to
    // revoked inside complete_tutorial.
    return in_state(found, kFinished) || in_state(found, kRevoked);
}

void TutorialManager::start_tutorial(const Value& accepter) {
    engine::logf_detail("tutorial: %s starts", accepter["id"].to_string().c_str());
    // Set before the hook and the raise, so events they send find the step running and cannot
    // start it twice.
    accepter.set("state", kStarted);
    if (accepter["interface_config"].is_table()) create_interface(accepter);
    call(accepter["event"]["enter"]["invoke"], accepter);
    // Runs a whole event pass before it returns, so the step may be complete by the time the voice
    // plays.
    raise("TUTORIAL_START", accepter);
    if (accepter["event"]["enter"]["voice"].is_string())
        MusicManager::getInstance().play_sound(accepter["event"]["enter"]["voice"].as_string(), kVoiceWindow);
}

// The order matters. With the state finished first, events raised on the way cannot complete the
// step again; nested steps are interrupted before revoke reaches them, so it does not run their
// exit undo. The exit hook runs after the revocation.
void TutorialManager::complete_tutorial(const Value& accepter) {
    engine::logf_detail("tutorial: %s completes", accepter["id"].to_string().c_str());
    accepter.set("state", kFinished);
    clear_interface(accepter);
    interrupt_dispatch(accepter["nested"]);
    revoke(accepter, false);
    call(accepter["event"]["exit"]["invoke"], accepter);
    raise("TUTORIAL_COMPLETE", accepter);
    if (accepter["event"]["exit"]["voice"].is_string())
        MusicManager::getInstance().play_sound(accepter["event"]["exit"]["voice"].as_string(), kVoiceWindow);
}

// A step cut short by its parent takes its overlay with it: a mask left behind would eat every
// touch for good.
void TutorialManager::interrupt_dispatch(const Value& list) {
    for (const Value& accepter : values_of(list)) {
        if (in_state(accepter, kStarted)) {
            accepter.set("state", kInterrupted);
            clear_interface(accepter);
        }
        // Descends whatever the state of the step, although only started ones are changed.
        interrupt_dispatch(accepter["nested"]);
    }
}

// Undoes a step: its enter hook's undo, then the nested steps, then its exit hook's undo. A
// delayed step ignores the call made at its own completion and waits until its parent is revoked,
// which forces it.
void TutorialManager::revoke(const Value& accepter, bool forced) {
    if (!forced && accepter["revoke_type"] == Value(kRevokeDelayed)) return;
    // A step that never started has nothing to undo, and a revoked one must not be undone twice.
    if (in_state(accepter, kReady) || in_state(accepter, kRevoked)) return;
    call(accepter["event"]["enter"]["revoke"], accepter);
    for (const Value& nested : values_of(accepter["nested"])) revoke(nested, true);
    // An interrupted step never ran its exit hook, so there is no exit to undo.
    if (in_state(accepter, kFinished)) call(accepter["event"]["exit"]["revoke"], accepter);
    clear_interface(accepter);
    accepter.set("state", kRevoked);
}

// Records of type "script" run the hook registered under their path, and "hitcher" runs the action
// taken over when the step started. A missing record, another type or an unknown path is passed
// over silently.
void TutorialManager::call(const Value& record, const Value& accepter) {
    const Value type = record["type"];
    if (type == Value("script")) {
        auto hook = hooks_.find(record["path"].to_string());
        if (hook != hooks_.end()) hook->second(accepter);
    } else if (type == Value("hitcher") && accepter["hitcher_info"].is_table()) {
        CALL(accepter["hitcher_info"]);
    }
}

void TutorialManager::raise(const char* name, const Value& accepter) {
    // The param holds just the id, so a step can wait for another with the constraint id = "/a".
    trigger_event(Value::record({{"name", name}, {"param", Value::record({{"id", accepter["id"]}})}}));
}

void TutorialManager::create_interface(const Value& accepter) {
    auto overlay = TutorialInterface::create();
    overlay->init_with_config(accepter["interface_config"]);
    overlay->start();
    accepter.set("interface", Value(overlay));
}

void TutorialManager::clear_interface(const Value& accepter) {
    if (auto* overlay = accepter["interface"].as<TutorialInterface>()) {
        // Keeps the overlay alive once the field is emptied. Emptying it before finish means a
        // call that comes back here finds no overlay and does not finish it twice.
        engine::Ptr<TutorialInterface> keep(overlay);
        accepter.set("interface", Value());
        keep->finish();
    }
}

// Looks at top-level steps only. One with the start checkpoint is recorded as soon as it leaves
// ready, so quitting halfway does not replay it; others wait until they are revoked. The file is
// written only when a name was added.
void TutorialManager::tag_checkpoint() {
    bool recorded = false;
    for (const auto& [name, accepter] : tree_.as_table().entries()) {
        if (progress_[name].truthy()) continue;
        if ((accepter["checkpoint"] == Value(kCheckpointStart) && !in_state(accepter, kReady)) || in_state(accepter, kRevoked)) {
            progress_.set(name, true);
            recorded = true;
        }
    }
    if (recorded) save_progress();
}

void TutorialManager::strip_completed_tutorial() {
    for (const Value& name : progress_.as_table().keys()) {
        const Value accepter = tree_[name];
        // A running step stays even when its start checkpoint is recorded, because it still needs
        // events to complete. Recorded names that the tree lacks are skipped.
        if (accepter.is_table() && !in_state(accepter, kStarted)) tree_.as_table().erase(name);
    }
}
