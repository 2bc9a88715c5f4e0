/*
 * Shared free functions for assertions, stored calls, events, cross-node actions and string
 * splitting. HOOKABLE_CALL sends its events through TRIGGER_EVENT, which runs the listeners and
 * then the tutorial hook, and afterwards decides whether to make the stored call through CALL.
 * Failed checks end in ASSERT_FAIL, which throws, so code after a check can rely on its condition.
 */
#include "GameEx/Foundations/Utils/GlobalHelpers.h"

#include <memory>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace {
// Function-local so that the hook exists from its first use, even if it is installed during static
// initialisation.
TutorialEventHook& tutorial_hook() {
    static TutorialEventHook hook;
    return hook;
}
}  // namespace

void ERROR_ASSERT(bool cond, std::string_view text) {
    if (!cond) ASSERT_FAIL(text);
}

void ASSERT_FAIL(std::string_view text) {
    std::string message(text);
    // Logged before the throw, so the text is recorded even if a handler drops the exception.
    engine::log(message);
    throw AssertionFailure(message);
}

void ERROR_ASSERT(const engine::Value& cond, std::string_view text) { ERROR_ASSERT(cond.truthy(), text); }

void CALL(const engine::Value& record) {
    ERROR_ASSERT(record.is_table(), "CALL: the call record is not a table");
    engine::Value func = record["func"];
    if (func.is_nil()) return;
    ERROR_ASSERT(func.is_function(), "CALL: func is not a function");
    engine::Value param = record["param"];
    if (param.is_nil()) {
        param = engine::Value::table();
        record.set("param", param);
    }
    engine::Args args;
    engine::Value target = record["target"];
    // A nil or false target is left out, not passed as an empty first argument: param {1, 2} then
    // calls func(1, 2).
    if (target.truthy()) args.push_back(target);
    if (param.is_table())
        for (const auto& v : param.as_table().sequence()) args.push_back(v);
    func.call(args);
}

void HOOKABLE_CALL(const engine::Value& events, const engine::Value& record) {
    ERROR_ASSERT(events.is_table(), "HOOKABLE_CALL: the event list is not a table");
    bool taken_every_time = true;
    for (const auto& entry : events.as_table().sequence()) {
        engine::Value param = entry["param"];
        if (param.is_nil()) {
            param = engine::Value::table();
            entry.set("param", param);
        }
        // Listeners and the hook reach the record through param, which is how they can set added
        // on it.
        param.set("hitcher_info", record);
        TRIGGER_EVENT(entry["name"].to_string(), param);
        // Tested after each event, and one miss is enough: if the first of two events leaves added
        // unset, CALL runs even when the second sets it.
        if (!record["added"].truthy()) taken_every_time = false;
    }
    if (!taken_every_time) CALL(record);
}

void TRIGGER_EVENT(const std::string& name, const engine::Value& param) {
    engine::EventCustom event{name, engine::Value::record({{"name", name}, {"param", param}})};
    engine::Director::instance().event_dispatcher().dispatch_custom(event);
    // Copied: the hook may replace itself while it runs.
    if (TutorialEventHook hook = tutorial_hook()) hook(event);
}

void set_tutorial_event_hook(TutorialEventHook hook) { tutorial_hook() = std::move(hook); }

engine::Ptr<engine::FiniteTimeAction> ACTION_FOR_TARGET(const engine::Ptr<engine::FiniteTimeAction>& action,
                                                        engine::Node* target) {
    ERROR_ASSERT(action && target, "ACTION_FOR_TARGET: no action or no target");
    struct Held {
        engine::Ptr<engine::FiniteTimeAction> action;
        engine::Ptr<engine::Node> target;
    };
    // Shared by copies of the call, so the action is started once and then released.
    auto held = std::make_shared<Held>(Held{action, target});
    auto start = engine::CallFunc::create([held] {
        // A second run, for example in a repeated sequence, finds the holder empty: it starts
        // nothing but still waits out the delay.
        if (!held->action) return;
        held->target->run_action(held->action.get());
        *held = Held{};
    });
    // Spawn runs both parts together, so the whole lasts as long as action and does not end at the
    // instant call.
    return engine::Spawn::create(start, engine::DelayTime::create(action->duration()));
}

std::optional<std::vector<std::string>> SPLIT_STRING(std::string_view text, std::string_view delimiter) {
    // An empty delimiter would match at the same position without end in the loop below.
    if (text.empty() || delimiter.empty()) return std::nullopt;
    // The added delimiter closes the last piece, so the loop needs no tail case: "a,,b" becomes
    // "a,,b," and gives "a", "" and "b".
    std::string whole = std::string(text) + std::string(delimiter);
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (std::size_t at; (at = whole.find(delimiter, from)) != std::string::npos; from = at + delimiter.size())
        pieces.push_back(whole.substr(from, at - from));
    return pieces;
}
