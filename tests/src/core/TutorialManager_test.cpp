/*
 * Feeds small JSON trees of steps to the one shared manager, sends events by name, and checks each
 * step's state and the hooks that run. A step goes from "ready" through "started" to its end, and
 * its record may land in a progress file that the next start reads back. Tests therefore depend on
 * the order of start, send and check. The last test runs the shipped tree and compares its script
 * paths with the shipped hook table.
 */
#include "core/TutorialManager.h"

#include <gtest/gtest.h>

#include "GameEx/Foundations/Utils/FileManipulator.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "GameEx/Resources/Tutorial/TutorialScript.h"
#include "UI/Layer/TutorialInterface.h"
#include "engine/base/Json.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "support/UiTest.h"

using engine::Value;

namespace {

// The manager is a singleton, so its steps and progress would pass from one test to the next; a
// reset on both sides of the test cuts that off.
class TutorialManagerTest : public testenv::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        tutorial().reset();
    }
    void TearDown() override {
        tutorial().reset();
        UiTest::TearDown();
    }
    static TutorialManager& tutorial() { return TutorialManager::get_instance(); }

    // Every hook of the table records its name and the step's id.
    TutorialManager::Hooks hooks() {
        TutorialManager::Hooks h;
        // The lambda keeps a pointer to the fixture, so these hooks may run only while it lives.
        // The step's id is its path: hook A called for step /p records "A/p".
        for (const char* name : {"A", "B", "C", "D", "E", "F"})
            h[name] = [this, name](const Value& a) { calls.push_back(std::string(name) + a["id"].to_string()); };
        return h;
    }
    void start(const std::string& json) {
        auto tree = engine::parse_json(json);
        ASSERT_TRUE(tree) << json;
        tutorial().start(*tree, hooks());
    }
    static void send(const char* name, const Value& param = Value()) { TRIGGER_EVENT(name, param); }
    // A path with no step yields no state, and the fallback "gone" keeps that apart from "ready"
    // or "finished".
    static std::string state(const std::string& path) { return tutorial().accepter(path)["state"].to_string("gone"); }
    static std::string saved_file() {
        return engine::FileUtils::read_file(FileManipulator::getInstance().pathFor(TutorialManager::kProgressFile)).value_or("");
    }

    std::vector<std::string> calls;
};

// A parent and a nested step that start on one event, a sibling that waits for the same.
const char* kNestedTree = R"({
  "parent": {"event": {"enter": {"name": "GO"}, "exit": {"name": "END"}},
             "nested": {"child": {"event": {"enter": {"name": "GO"}, "exit": {"name": "END"}}}}},
  "sibling": {"event": {"enter": {"name": "GO"}, "exit": {"name": "NEVER"}}}
})";

TEST_F(TutorialManagerTest, OneEventStartsAParentAndItsNestedStepButNoLaterSibling) {
    start(kNestedTree);
    send("GO");
    EXPECT_EQ(state("/parent"), "started");
    EXPECT_EQ(state("/parent/child"), "started");
    EXPECT_EQ(state("/sibling"), "ready");
}

TEST_F(TutorialManagerTest, OneEventCompletesTheNestedStepThenItsParent) {
    start(R"({"p": {"event": {"enter": {"name": "GO"}, "exit": {"name": "END", "invoke": {"type": "script", "path": "A"}}},
                    "nested": {"c": {"event": {"enter": {"name": "GO"}, "exit": {"name": "END", "invoke": {"type": "script", "path": "B"}}}}}}})");
    send("GO");
    send("END");
    EXPECT_EQ(calls, (std::vector<std::string>{"B/p/c", "A/p"}));
    // Done with the default revoke type: recorded and stripped at the end of the event.
    EXPECT_EQ(state("/p"), "gone");
    EXPECT_TRUE(tutorial().progress()["p"].truthy());
}

// With the default type, END on /p runs the step's own enter revoke, then that of its running
// child, then its own exit revoke and last the exit invoke: A, B, C, D. The child "idle" was not
// entered, so E must not appear. With REVOKE_DELAYED, END calls D alone and the step stays in the
// tree as "finished".
TEST_F(TutorialManagerTest, CompletingRunsTheRevokesBeforeTheExitCallUnlessDelayed) {
    // This text is a format for snprintf: its one %s takes the optional revoke_type member, so the
    // JSON may hold no other percent sign.
    const char* tree = R"({"p": {%s"event": {"enter": {"name": "GO", "revoke": {"type": "script", "path": "A"}},
                                          "exit": {"name": "END", "invoke": {"type": "script", "path": "D"}, "revoke": {"type": "script", "path": "C"}}},
                               "nested": {"c": {"event": {"enter": {"name": "GO", "revoke": {"type": "script", "path": "B"}}, "exit": {"name": "NEVER"}}},
                                          "idle": {"event": {"enter": {"name": "LATER", "revoke": {"type": "script", "path": "E"}}, "exit": {"name": "NEVER"}}}}}})";
    struct Case { const char* revoke_type; std::vector<std::string> order; const char* after; };
    for (const Case& c : {Case{"", {"A/p", "B/p/c", "C/p", "D/p"}, "gone"},
                          Case{R"("revoke_type": "REVOKE_DELAYED", )", {"D/p"}, "finished"}}) {
        calls.clear();
        tutorial().reset();
        char json[2048];
        std::snprintf(json, sizeof json, tree, c.revoke_type);
        start(json);
        send("GO");
        send("END");
        EXPECT_EQ(calls, c.order) << c.revoke_type;
        EXPECT_EQ(state("/p"), c.after) << c.revoke_type;
    }
}

// All members of a constraint must agree with the event's param, without conversion: the number 1
// and the text "1" differ in either direction. In the fourth case id agrees but level is missing,
// which is enough to refuse. An empty constraint accepts even an event without a param.
TEST_F(TutorialManagerTest, ConstraintsMatchOnlyTheSameTypeAndValue) {
    struct Case { const char* constraint; Value param; bool starts; };
    const Case cases[] = {
        {R"({"level": 1})", Value::record({{"level", 1}}), true},
        {R"({"level": 1})", Value::record({{"level", "1"}}), false},
        {R"({"id": "1"})", Value::record({{"id", 1}}), false},
        {R"({"id": "1", "level": 2})", Value::record({{"id", "1"}}), false},
        {R"({"tutorial": "/nothing/here"})", Value::table(), false},
        {R"({})", Value(), true},
    };
    for (const Case& c : cases) {
        tutorial().reset();
        start(std::string(R"({"s": {"event": {"enter": {"name": "GO", "constraint": )") + c.constraint +
              R"(}, "exit": {"name": "END"}}}})");
        send("GO", c.param);
        EXPECT_EQ(state("/s"), c.starts ? "started" : "ready") << c.constraint << " " << c.param.describe();
    }
}

// A step whose enter event is HOOKED takes the action from the hookable call and keeps it; its
// exit call of type "hitcher" runs it on END. So the count is still 0 after the call.
TEST_F(TutorialManagerTest, ATakenOverActionRunsOnlyThroughItsStep) {
    start(R"({"s": {"event": {"enter": {"name": "HOOKED"}, "exit": {"name": "END", "invoke": {"type": "hitcher"}}}}})");
    int runs = 0;
    // Builds a new record for each call. The function inside counts through a reference to runs,
    // so a kept action must not run after this test's body ends.
    auto action = [&runs] {
        return Value::record({{"func", Value(engine::ValueFunction([&runs](const engine::Args&) {
                                  ++runs;
                                  return Value();
                              }))}});
    };
    HOOKABLE_CALL(Value::list({Value::record({{"name", "HOOKED"}})}), action());
    EXPECT_EQ(runs, 0);
    send("END");
    EXPECT_EQ(runs, 1);
    // Nothing waits for it any more: the next one runs at once.
    HOOKABLE_CALL(Value::list({Value::record({{"name", "HOOKED"}})}), action());
    EXPECT_EQ(runs, 2);
}

// Step cp counts as done once it starts, so GO alone puts "cp = true" in the file though its END
// is not sent. Step delayed runs to its end, but that is not kept, so after the second start it is
// ready again.
TEST_F(TutorialManagerTest, ACheckpointedStepIsDoneFromItsStartAcrossARestart) {
    const char* tree = R"({"cp": {"checkpoint": "CHECKPOINT_START", "event": {"enter": {"name": "GO"}, "exit": {"name": "END"}}},
                           "delayed": {"revoke_type": "REVOKE_DELAYED", "event": {"enter": {"name": "GO2"}, "exit": {"name": "END2"}}}})";
    start(tree);
    EXPECT_TRUE(engine::KeyValueStore::instance().get_bool(TutorialManager::kSavedFlag));
    EXPECT_NE(saved_file().find("tutorial_progress"), std::string::npos);
    send("GO");
    send("GO2");
    send("END2");
    EXPECT_NE(saved_file().find("cp = true"), std::string::npos) << saved_file();
    // The process ends while "cp" runs; the next start reads the file afresh.
    start(tree);
    EXPECT_EQ(state("/cp"), "gone");
    EXPECT_EQ(state("/delayed"), "ready");
    // A reset brings everything back and writes the file empty.
    tutorial().reset();
    start(tree);
    EXPECT_EQ(state("/cp"), "ready");
    EXPECT_EQ(saved_file().find("cp"), std::string::npos) << saved_file();
}

// Step a lacks an exit rule and is left out with a log line; the key "b/c" contains the separator
// of step paths. Neither may keep ok from starting.
TEST_F(TutorialManagerTest, ABrokenProgressFileOrTreeEntryLosesNothingElse) {
    start(R"({"a": {"event": {"enter": {"name": "GO"}}}, "b/c": {"event": {"enter": {"name": "GO"}, "exit": {"name": "X"}}},
              "ok": {"event": {"enter": {"name": "GO"}, "exit": {"name": "X"}}}})");
    EXPECT_EQ(state("/a"), "gone");
    EXPECT_TRUE(logged("step /a has no enter and exit rule"));
    send("GO");
    EXPECT_EQ(state("/ok"), "started");
    ASSERT_TRUE(FileManipulator::getInstance().writeStringToFile(TutorialManager::kProgressFile, "local t = {{{"));
    start(R"({"ok": {"checkpoint": "CHECKPOINT_START", "event": {"enter": {"name": "GO"}, "exit": {"name": "X"}}}})");
    EXPECT_EQ(state("/ok"), "ready");
}

TEST_F(TutorialManagerTest, AnEventWithoutANameMatchesOnlyInvalidEvent) {
    start(R"({"s": {"event": {"enter": {"name": "INVALID_EVENT"}, "exit": {"name": "END"}}}})");
    // Called directly because send gives the event a name; a record without one is taken as
    // INVALID_EVENT.
    tutorial().trigger_event(Value::record({{"param", 3}}));
    EXPECT_EQ(state("/s"), "started");
}

// The overlay of a step cut short by its parent's completion leaves with it: a mask left behind
// would take every touch for good.
TEST_F(TutorialManagerTest, AnInterruptedStepTakesItsMaskAway) {
    start(R"({"p": {"event": {"enter": {"name": "GO"}, "exit": {"name": "END"}},
                    "nested": {"c": {"interface_config": {"mask_opacity": 100},
                                     "event": {"enter": {"name": "GO"}, "exit": {"name": "NEVER"}}}}}})");
    send("GO");
    // The overlay belongs to the nested step but hangs on the scene itself. After END this pointer
    // may dangle, so the later check searches the scene by name.
    auto* overlay = tutorial().accepter("/p/c")["interface"].as<TutorialInterface>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->parent(), scene.get());
    add_ground();
    send("END");
    step_frames(2);
    EXPECT_EQ(scene->child_by_name("TutorialInterface"), nullptr);
    // A touch reaches the ground only if no mask swallows it, so a count of 1 shows the overlay
    // gone from touch handling too.
    tap(engine::Vec2{540, 960});
    EXPECT_EQ(ground_touches, 1);
}

TEST_F(TutorialManagerTest, EveryShippedStepHasItsRulesAndEveryNamedHookExists) {
    tutorial().start();
    const Value names = TutorialManager::shipped_names();
    ASSERT_GT(names.len(), 0);
    for (const Value& name : names.as_table().sequence())
        EXPECT_EQ(state("/" + name.as_string()), "ready") << name.as_string();
    EXPECT_FALSE(logged("left out"));
    const TutorialManager::Hooks shipped = TutorialScript::hooks();
    std::function<void(const Value&)> walk = [&](const Value& list) {
        for (const auto& [name, step] : list.as_table().entries()) {
            for (const char* side : {"enter", "exit"})
                for (const char* call : {"invoke", "revoke"}) {
                    const Value record = step["event"][side][call];
                    // Only calls of type "script" are looked up in the hook table; others, such as
                    // "hitcher", are passed over.
                    if (record["type"] == Value("script")) {
                        EXPECT_TRUE(shipped.count(record["path"].to_string())) << step["id"].to_string() << " " << record["path"].to_string();
                    }
                }
            walk(step["nested"]);
        }
    };
    walk(tutorial().tree());
}

}  // namespace
