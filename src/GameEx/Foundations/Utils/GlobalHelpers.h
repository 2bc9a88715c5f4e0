#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "GameEx/Foundations/Utils/AssertionFailure.h"
#include "engine/actions/Action.h"
#include "engine/base/Value.h"
#include "engine/events/EventRouter.h"

namespace engine {
class Node;
}

// Marks a programming or game-data error: when cond is false the text is logged and
// AssertionFailure is thrown. The Value form treats nil and false as failing.
void ERROR_ASSERT(bool cond, std::string_view text);
// The unconditional form, for paths that cannot go on.
[[noreturn]] void ASSERT_FAIL(std::string_view text);
void ERROR_ASSERT(const engine::Value& cond, std::string_view text);

// Runs a call record {func, target, param, added}: func(target, param...) when target is set,
// else func(param...). An absent func does nothing; an absent param is stored back as {}.
void CALL(const engine::Value& record);

// Sends each event entry {name, param} with the record stored as param.hitcher_info; the call is
// left to the tutorial when it set the record's `added` during the events, else made at once.
// An empty list makes no call.
void HOOKABLE_CALL(const engine::Value& events, const engine::Value& record);

// Dispatches a custom event whose data is {name, param} to its listeners, then hands the same
// event to the tutorial hook.
void TRIGGER_EVENT(const std::string& name, const engine::Value& param = engine::Value());

// The tutorial engine installs its trigger here; with nothing installed events stop at the
// listeners. Pass nullptr to remove it.
using TutorialEventHook = std::function<void(engine::EventCustom&)>;
void set_tutorial_event_hook(TutorialEventHook hook);

// An action for another node's sequence: at once it starts action on target, then waits as long
// as action lasts. action and target are held until the start, then let go.
engine::Ptr<engine::FiniteTimeAction> ACTION_FOR_TARGET(const engine::Ptr<engine::FiniteTimeAction>& action,
                                                        engine::Node* target);

// The pieces before each occurrence of delimiter in text + delimiter, left to right, empty pieces
// kept; nothing for an empty text or an empty delimiter.
std::optional<std::vector<std::string>> SPLIT_STRING(std::string_view text, std::string_view delimiter);
