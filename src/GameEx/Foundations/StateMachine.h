#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameEx/Foundations/StringHash.h"
#include "engine/base/Value.h"

// Named states with enter, leave and check actions, and event transitions looked up by event
// and current state. Starts in "idle".
class StateMachine {
public:
    using Action = std::function<void()>;
    // (target state, absent when no transition leads from the current state; event; parameter)
    using Check = std::function<bool(const std::optional<std::string>&, const std::string&, const engine::Value&)>;

    struct StateRow {
        std::string name;
        Action enter;  // default: nothing
        Action leave;  // default: nothing
        Check check;   // default: true
    };
    struct TransitionRow {
        std::string event;
        std::string from;
        std::string to;
    };

    StateMachine();

    // A row for a name already added replaces that state.
    void add_state(const std::vector<StateRow>& rows);
    // One target per event and source; a later row replaces an earlier one.
    void add_transition(const std::vector<TransitionRow>& rows);

    // The guarded transition: when the event has any transition, the current state's check is
    // asked (target absent when none leads from here); when it passes and the target is a
    // state: leave (the current state reads absent meanwhile), switch, enter.
    void do_event(const std::string& event, const engine::Value& parameter = engine::Value());
    // Unguarded change to a registered state: leave, switch, enter (also to the same state).
    void do_transition(const std::string& state);
    // Sets the current state to any name, running nothing.
    void do_set(const std::string& state);
    // Absent while the leave action of do_event runs.
    const std::optional<std::string>& get_current_state() const { return s_current_state_; }

private:
    struct State {
        Action enter, leave;
        Check check;
    };
    std::shared_ptr<const State> state_of(const std::optional<std::string>& name) const;

    std::optional<std::string> s_current_state_;
    StringMap<std::shared_ptr<const State>> t_states_;
    StringMap<StringMap<std::string>> t_transitions_;  // event -> from -> to
};
