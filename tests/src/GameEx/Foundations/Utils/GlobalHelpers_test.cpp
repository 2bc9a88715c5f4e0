/*
 * Checks the helpers that game code calls by bare name: assertions, calls stored as records,
 * events, string splitting and actions run on another node. CALL runs a record's func with its
 * target and param. TRIGGER_EVENT sends to the listeners and then to the tutorial hook, and
 * HOOKABLE_CALL joins the two: it sends events that carry the record and runs the record itself
 * unless the hook marks it as added. The hook is global, so the fixture clears it after each of
 * its tests.
 */
#include "GameEx/Foundations/Utils/GlobalHelpers.h"

#include <gtest/gtest.h>

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Guard.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/TestEnv.h"

using engine::Value;

namespace {

// A function value that records its arguments as text into calls.
Value recorder(std::vector<std::string>& calls) {
    // Holds calls by reference, so the vector must outlive the function value. Without arguments
    // it records an empty line.
    return Value(engine::ValueFunction([&calls](const engine::Args& args) {
        std::string line;
        for (const auto& a : args) line += (line.empty() ? "" : ",") + a.describe();
        calls.push_back(line);
        return Value();
    }));
}

engine::EventRouter& events() { return engine::Director::instance().event_dispatcher(); }

}  // namespace

class GlobalHelpersTest : public testenv::EngineTest {
protected:
    void TearDown() override {
        // A hook set by a test refers to that test's local variables and must not outlive it.
        set_tutorial_event_hook(nullptr);
        EngineTest::TearDown();
    }
    std::vector<std::string> calls_;
};

TEST_F(GlobalHelpersTest, ErrorAssertLogsAndThrowsOnlyWhenTheConditionFails) {
    EXPECT_NO_THROW(ERROR_ASSERT(true, "fine"));
    // As in Lua, only nil and false count as failed; zero passes.
    EXPECT_NO_THROW(ERROR_ASSERT(Value(0), "zero is a value"));
    EXPECT_THROW(ERROR_ASSERT(false, "[Storage][add_item] : storage overflow"), AssertionFailure);
    EXPECT_TRUE(logged("[Storage][add_item] : storage overflow"));
    EXPECT_THROW(ERROR_ASSERT(Value(), "absent"), AssertionFailure);
    EXPECT_THROW(ERROR_ASSERT(Value(false), "false"), AssertionFailure);
}

TEST_F(GlobalHelpersTest, ErrorAssertAbortsOnlyTheGuardedCallback) {
    bool after = false;
    // guarded() catches and logs the exception, so the rest of the callback is skipped while the
    // program goes on.
    engine::guarded("tick", [&] {
        ERROR_ASSERT(false, "GameScene: REDUNDENT REMOVE");
        after = true;
    });
    EXPECT_FALSE(after);
    EXPECT_TRUE(logged("error in tick: GameScene: REDUNDENT REMOVE"));
}

TEST_F(GlobalHelpersTest, CallPassesTargetThenParams) {
    // An absent target is left out rather than passed as nil, so the params move up: "1,2" and not
    // "nil,1,2". The list in param is spread into single arguments.
    struct Case {
        Value target;
        Value param;
        std::string expected;
    } cases[] = {
        {"T", Value::list({1, 2}), "T,1,2"},
        {Value(), Value::list({1, 2}), "1,2"},
        {"T", Value(), "T"},
        {Value(), Value(), ""},
    };
    for (const auto& c : cases) {
        calls_.clear();
        Value record = Value::record({{"func", recorder(calls_)}, {"target", c.target}, {"param", c.param}});
        CALL(record);
        ASSERT_EQ(calls_.size(), 1u);
        EXPECT_EQ(calls_[0], c.expected);
        EXPECT_TRUE(record["param"].is_table());  // an absent param is stored back as {}
    }
}

TEST_F(GlobalHelpersTest, CallWithoutFuncDoesNothing) {
    Value record = Value::record({{"target", "T"}});
    EXPECT_NO_THROW(CALL(record));
    // Without a func the record is left as it was; no empty param is stored.
    EXPECT_TRUE(record["param"].is_nil());
}

TEST_F(GlobalHelpersTest, TriggerEventReachesListenersThenTheTutorial) {
    std::vector<std::string> order;
    Value param = Value::record({{"level", 3}});
    events().add_custom_listener("GAME_START", [&](engine::EventCustom& e) {
        EXPECT_EQ(e.data["name"].as_string(), "GAME_START");
        EXPECT_EQ(e.data["param"], param);
        order.push_back("listener");
    });
    set_tutorial_event_hook([&](engine::EventCustom& e) {
        // REMOVE_START is sent without a param, so only GAME_START is compared.
        if (e.name == "GAME_START") {
            EXPECT_EQ(e.data["param"], param);
        }
        order.push_back("tutorial " + e.name);
    });
    TRIGGER_EVENT("GAME_START", param);
    TRIGGER_EVENT("REMOVE_START");  // no listener: the tutorial still sees it
    EXPECT_EQ(order, (std::vector<std::string>{"listener", "tutorial GAME_START", "tutorial REMOVE_START"}));
}

TEST_F(GlobalHelpersTest, TriggerEventWithoutTutorialStopsAtTheListeners) {
    int heard = 0;
    events().add_custom_listener("LINK_GENERATE", [&](engine::EventCustom&) {
        // Sends only on the first hearing; otherwise the listener would call itself without end.
        // The nested event makes the count 2.
        if (++heard == 1) TRIGGER_EVENT("LINK_GENERATE");  // listeners may send events of their own
    });
    TRIGGER_EVENT("LINK_GENERATE");
    EXPECT_EQ(heard, 2);
}

TEST_F(GlobalHelpersTest, HookableCallRunsAtOnceWhenNoTutorialTakesIt) {
    std::vector<std::string> order;
    events().add_custom_listener("HOME_SCENE_START", [&](engine::EventCustom& e) {
        order.push_back("event");
        EXPECT_TRUE(e.data.path({"param", "hitcher_info"}).is_table());
    });
    Value record = Value::record({{"func", Value(engine::ValueFunction([&](const engine::Args&) {
                                      order.push_back("call");
                                      return Value();
                                  }))}});
    // The entry has no param, so one is made in it to carry the record; the entry itself is
    // changed, as the last check shows.
    Value entry = Value::record({{"name", "HOME_SCENE_START"}});
    HOOKABLE_CALL(Value::list({entry}), record);
    EXPECT_EQ(order, (std::vector<std::string>{"event", "call"}));
    EXPECT_EQ(entry.path({"param", "hitcher_info"}), record);
}

TEST_F(GlobalHelpersTest, HookableCallTakenByTheTutorialWaitsForIt) {
    Value taken;
    set_tutorial_event_hook([&](engine::EventCustom& e) {
        if (e.name != "ROLE_UNLOCK_GO_CLICK") return;
        // taken is the same table as record, not a copy, so the mark set on it is what
        // HOOKABLE_CALL sees after the event.
        taken = e.data.path({"param", "hitcher_info"});
        taken.set("added", true);
    });
    Value record = Value::record({{"func", recorder(calls_)}, {"target", "button"}});
    HOOKABLE_CALL(Value::list({Value::record({{"name", "ROLE_UNLOCK_GO_CLICK"}, {"param", Value::table()}})}), record);
    EXPECT_TRUE(calls_.empty());
    ASSERT_EQ(taken, record);
    CALL(taken);  // the tutorial's own later run
    EXPECT_EQ(calls_, (std::vector<std::string>{"button"}));
}

TEST_F(GlobalHelpersTest, HookableCallWithNoEventsMakesNoCall) {
    // With no event to carry the record, it is neither run nor handed on; a caller needs at least
    // one event.
    HOOKABLE_CALL(Value::table(), Value::record({{"func", recorder(calls_)}}));
    EXPECT_TRUE(calls_.empty());
}

TEST_F(GlobalHelpersTest, HookableCallRunsWhenALaterEventFindsTheRecordUntaken) {
    // Only an `added` that holds after every event withholds the call.
    int seen = 0;
    // A leaves the record unmarked and B marks it; one untaken event is enough for the call to
    // run, and it runs once.
    set_tutorial_event_hook([&](engine::EventCustom& e) {
        if (++seen == 2) e.data.path({"param", "hitcher_info"}).set("added", true);
    });
    HOOKABLE_CALL(Value::list({Value::record({{"name", "A"}}), Value::record({{"name", "B"}})}),
                  Value::record({{"func", recorder(calls_)}}));
    EXPECT_EQ(calls_.size(), 1u);
}

// With n delimiters there are n + 1 pieces, so "1,2,3," gives four, the last one empty. Empty text
// or an empty delimiter gives no result at all, not an empty list.
TEST(SplitString, SplitsAtEveryDelimiterKeepingEmptyPieces) {
    using Pieces = std::vector<std::string>;
    struct Case {
        std::string text, delimiter;
        Pieces pieces;
    } cases[] = {
        {"TAMO/account/guestLogin", "/", {"TAMO", "account", "guestLogin"}},
        {"1,2,3,", ",", {"1", "2", "3", ""}},
        {",1", ",", {"", "1"}},
        {"a||b", "|", {"a", "", "b"}},
        {"whole", ",", {"whole"}},
        {"a<>b<>", "<>", {"a", "b", ""}},
        {"/", "/", {"", ""}},
    };
    for (const auto& c : cases) {
        auto got = SPLIT_STRING(c.text, c.delimiter);
        ASSERT_TRUE(got) << c.text;
        EXPECT_EQ(*got, c.pieces) << c.text;
    }
    EXPECT_FALSE(SPLIT_STRING("", ","));
    EXPECT_FALSE(SPLIT_STRING("a,b", ""));
}

TEST_F(GlobalHelpersTest, ActionForTargetStartsTheActionElsewhereAndWaitsItsLength) {
    auto scene = engine::Scene::create();
    engine::Director::instance().run_with_scene(scene.get());
    auto overlay = engine::Node::create();
    auto target = engine::Node::create();
    scene->add_child(overlay.get());
    scene->add_child(target.get());
    bool waited = false;
    auto stand_in = ACTION_FOR_TARGET(engine::MoveBy::create(0.5, {100, 0}), target.get());  // only held by it
    EXPECT_DOUBLE_EQ(stand_in->duration(), 0.5);
    overlay->run_action(engine::Sequence::create(stand_in, engine::CallFunc::create([&] { waited = true; })).get());
    // The move lasts 0.5 s, which is 30 frames here: 15 + 14 leave the sequence one frame short
    // and the next one ends it.
    step_frames(15);
    EXPECT_GT(target->position().x, 0);  // the target moves, the overlay does not
    EXPECT_EQ(overlay->position(), engine::Vec2(0, 0));
    step_frames(14);
    EXPECT_FALSE(waited);
    step_frames(1);
    EXPECT_TRUE(waited);
    step_frames(1);  // started from inside a step, the move counts from the next one
    EXPECT_NEAR(target->position().x, 100, 1e-9);
    EXPECT_EQ(target->running_action_count(), 0u);
}
