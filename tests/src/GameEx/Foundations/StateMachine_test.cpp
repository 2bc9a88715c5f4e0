/*
 * Drives StateMachine by events, by direct transitions and by plain sets, and compares the logged
 * actions with the expected order. An event asks the current state's check first and moves only if
 * that passes and the target exists; do_transition skips the check, and do_set runs no action at
 * all.
 */
#include "GameEx/Foundations/StateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Value;

namespace {
std::string show(const std::optional<std::string>& s) { return s ? *s : "<absent>"; }

// States A, B and C that log their actions; C's check refuses.
struct Fixture {
    StateMachine sm;
    std::vector<std::string> log;
    // The rows stored in sm capture this, so a Fixture has to stay where it was built; a copy's
    // actions would still log to the first one.
    Fixture() {
        auto row = [this](const std::string& name, bool pass) {
            return StateMachine::StateRow{
                name, [this, name] { log.push_back("enter " + name); },
                [this, name] { log.push_back("leave " + name + " while " + show(sm.get_current_state())); },
                [this, name, pass](const std::optional<std::string>& to, const std::string& ev, const Value&) {
                    log.push_back("check " + name + " -> " + show(to) + " by " + ev);
                    return pass;
                }};
        };
        sm.add_state({row("A", true), row("B", true), row("C", false)});
    }
};
}  // namespace

TEST(StateMachine, StartsIdle) {
    StateMachine sm;
    EXPECT_EQ(sm.get_current_state(), "idle");
}

TEST(StateMachine, EventTransitionsAreCheckedThenLeaveSwitchEnter) {
    Fixture f;
    // A row reads event, from, to. The starting state idle can be left by a row although no state
    // of that name was added.
    f.sm.add_transition({{"go", "A", "B"}, {"go", "idle", "A"}});
    f.sm.do_event("unknown");
    f.sm.do_event("go");
    EXPECT_EQ(f.sm.get_current_state(), "A");
    f.log.clear();
    f.sm.do_event("go", 5);
    EXPECT_EQ(f.log, (std::vector<std::string>{"check A -> B by go", "leave A while <absent>", "enter B"}));
    EXPECT_EQ(f.sm.get_current_state(), "B");

    // From B no row leads anywhere: B's check still runs, with no target, and nothing changes.
    f.log.clear();
    f.sm.do_event("go");
    EXPECT_EQ(f.log, (std::vector<std::string>{"check B -> <absent> by go"}));
    EXPECT_EQ(f.sm.get_current_state(), "B");
}

TEST(StateMachine, RefusedCheckAndUnknownTargetChangeNothing) {
    Fixture f;
    f.sm.add_transition({{"go", "C", "A"}, {"lost", "A", "nowhere"}});
    f.sm.do_transition("C");
    f.log.clear();
    f.sm.do_event("go");
    EXPECT_EQ(f.log, (std::vector<std::string>{"check C -> A by go"}));
    EXPECT_EQ(f.sm.get_current_state(), "C");

    f.sm.do_transition("A");
    f.log.clear();
    // A's check passes, yet no leave is logged: the target must be found before A is left.
    f.sm.do_event("lost");
    EXPECT_EQ(f.log, (std::vector<std::string>{"check A -> nowhere by lost"}));
    EXPECT_EQ(f.sm.get_current_state(), "A");
}

TEST(StateMachine, EventFromInsideALeaveDoesNothing) {
    StateMachine sm;
    std::vector<std::string> log;
    // During an event's leave no state is current, so the nested go matches neither row. If it did
    // count, the log would hold more than one entry or the machine would end in A.
    sm.add_state({{"A", nullptr, [&] { sm.do_event("go"); }, nullptr}, {"B", [&] { log.push_back("enter B"); }, nullptr, nullptr}});
    sm.add_transition({{"go", "A", "B"}, {"go", "B", "A"}});
    sm.do_set("A");
    sm.do_event("go");
    EXPECT_EQ(sm.get_current_state(), "B");
    EXPECT_EQ(log, (std::vector<std::string>{"enter B"}));
}

TEST(StateMachine, DoTransitionIsUnguardedAndReentersTheSameState) {
    Fixture f;
    f.sm.do_transition("C");
    f.log.clear();
    // Unlike in an event, the state being left is still current while its leave runs.
    f.sm.do_transition("C");
    EXPECT_EQ(f.log, (std::vector<std::string>{"leave C while C", "enter C"}));
    f.log.clear();
    f.sm.do_transition("never added");
    EXPECT_TRUE(f.log.empty());
    EXPECT_EQ(f.sm.get_current_state(), "C");
}

TEST(StateMachine, DoSetAcceptsAnyNameAndRunsNothing) {
    Fixture f;
    f.sm.do_set("never added");
    EXPECT_EQ(f.sm.get_current_state(), "never added");
    EXPECT_TRUE(f.log.empty());
    f.sm.do_transition("A");
    EXPECT_EQ(f.log, (std::vector<std::string>{"enter A"}));
}

TEST(StateMachine, ActionMayReplaceItsOwnState) {
    StateMachine sm;
    int entered = 0;
    // The first entry replaces A's row while the old action is running, then adds 1 through the
    // old lambda's captures, which must still be alive. The second entry runs the new action and
    // adds 10, giving 11.
    sm.add_state({{"A", [&] { sm.add_state({{"A", [&] { entered += 10; }, nullptr, nullptr}}); ++entered; }, nullptr, nullptr}});
    sm.do_transition("A");
    sm.do_transition("A");
    EXPECT_EQ(entered, 11);
}
