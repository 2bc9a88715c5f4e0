/*
 * Keeps the current state as a name and looks up its actions and transitions when they are needed.
 * do_event asks the check first, do_transition goes straight to leave and enter, and do_set
 * changes the name alone.
 */
#include "GameEx/Foundations/StateMachine.h"

StateMachine::StateMachine() : s_current_state_("idle") { add_state({{"idle", nullptr, nullptr, nullptr}}); }

void StateMachine::add_state(const std::vector<StateRow>& rows) {
    for (const auto& row : rows) t_states_[row.name] = std::make_shared<const State>(State{row.enter, row.leave, row.check});
}

void StateMachine::add_transition(const std::vector<TransitionRow>& rows) {
    for (const auto& row : rows) t_transitions_[row.event][row.from] = row.to;
}

std::shared_ptr<const StateMachine::State> StateMachine::state_of(const std::optional<std::string>& name) const {
    if (!name) return nullptr;
    auto it = t_states_.find(*name);
    return it == t_states_.end() ? nullptr : it->second;
}

void StateMachine::do_event(const std::string& event, const engine::Value& parameter) {
    auto by_event = t_transitions_.find(event);
    if (by_event == t_transitions_.end() || !s_current_state_) return;
    std::optional<std::string> target;
    auto by_from = by_event->second.find(*s_current_state_);
    if (by_from != by_event->second.end()) target = by_from->second;

    // Held across the calls: an action may replace states.
    std::shared_ptr<const State> current = state_of(s_current_state_);
    // The check also hears events that lead nowhere from this state, with the target absent, so it
    // can react although no change follows.
    if (current && current->check && !current->check(target, event, parameter)) return;
    if (!target) return;
    std::shared_ptr<const State> next = state_of(target);
    if (!next) return;

    // While the state is absent, a do_event made inside leave returns at the top instead of
    // starting a second transition within this one.
    s_current_state_.reset();
    if (current && current->leave) current->leave();
    s_current_state_ = *target;
    if (next->enter) next->enter();
}

void StateMachine::do_transition(const std::string& state) {
    std::shared_ptr<const State> next = state_of(state);
    if (!next) return;
    std::shared_ptr<const State> current = state_of(s_current_state_);
    // Unlike in do_event, the old state stays current while leave runs.
    if (current && current->leave) current->leave();
    s_current_state_ = state;
    if (next->enter) next->enter();
}

// A name without a registered state can still be the source of a transition; it then has no check
// and no leave action.
void StateMachine::do_set(const std::string& state) { s_current_state_ = state; }
