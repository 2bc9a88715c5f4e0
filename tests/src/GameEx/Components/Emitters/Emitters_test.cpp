/*
 * Drives the emitters on a test scene by messages and checks what they drop and when. For plain
 * emitters a count goes to the manager with direct_assign, dispatch_task shares it out as pending
 * tasks, and stepping frames turns the tasks into pieces announced by add_sugar_without_count. Key
 * emitters are driven by waves and by round_finish instead, and the advanced emitter by
 * round_start and assign_task. An emitter is placed first and then announced to the scene with
 * add_sugar, before an order is given.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "GameEx/Components/Emitters/AdvancedEmitter.h"
#include "GameEx/Components/Emitters/Emitter.h"
#include "GameEx/Components/Emitters/KeyEmitterManager.h"
#include "GameEx/Components/SceneMail.h"
#include "support/SceneTest.h"

using engine::Value;
using engine::Vec2;
using testenv::Recorder;

namespace {

// A key piece as the emitters see it: tagged "key", taking a velocity and a material.
class StandInKey : public GameObject {
public:
    StandInKey() {
        get_category().add("key");
        register_properties_with_config({{"velocity", Value::table()}, {"material", Value::table()}});
    }
};

// Both managers are looked up on the scene at each call, so a test configures the same manager
// that later hands out the work.
class EmitterTest : public testenv::SceneTest {
protected:
    GameObject* emitter(const char* key, const Vec2& at) {
        GameObject* e = get(key);
        e->set_position(at);
        SceneMail::send(scene.get(), "add_sugar", e, Message::N_TUNNEL);
        return e;
    }
    // The cast is unchecked, so pass only objects whose class derives from Emitter.
    static int tasks(GameObject* e) { return static_cast<Emitter*>(e)->pending_tasks(); }
    GameObject* manager() { return scene->get_component("normal_emitter_manager"); }
    GameObject* keys() { return scene->get_component("key_emitter_manager"); }
    // The count must be assigned before the dispatch, because direct_assign only records it and
    // dispatch_task shares out what is recorded.
    void order(int n) {
        SceneMail::send(manager(), "direct_assign", n);
        SceneMail::send(manager(), "dispatch_task");
    }
};

TEST_F(EmitterTest, MissingPiecesAreSpreadEvenlyOverTheEnabledEmitters) {
    struct Case {
        int missing;
        std::vector<int> expected;  // sorted
    };
    // Ten over three emitters gives 3 each and one left over, hence 3, 3, 4. Two leaves one
    // emitter idle, and zero or a negative count gives no tasks at all.
    for (const Case& c : std::vector<Case>{{10, {3, 3, 4}}, {2, {0, 1, 1}}, {0, {0, 0, 0}}, {-3, {0, 0, 0}}}) {
        std::vector<GameObject*> es = {emitter("TopEmitter", {200, 1700}), emitter("TopEmitter", {500, 1700}),
                                       emitter("TopEmitter", {800, 1700})};
        order(c.missing);
        std::vector<int> got;
        for (GameObject* e : es) got.push_back(tasks(e));
        // Which emitter gets the remainder is not part of the rule, so the counts are sorted
        // before they are compared.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.expected) << c.missing << " missing";
        // The emitters leave before the next case; otherwise its count would be shared among six
        // instead of three.
        for (GameObject* e : es) SceneMail::send(scene.get(), "remove_sugar", e, Message::N_TUNNEL);
    }
}

TEST_F(EmitterTest, ADisabledEmitterGetsNoTaskAndASecondOrderReplacesTheFirst) {
    GameObject* on = emitter("TopEmitter", {200, 1700});
    GameObject* off = emitter("TopEmitter", {800, 1700});
    off->set("enable", false);
    SceneMail::send(manager(), "direct_assign", 7);
    // The second order overwrites the first, so the one enabled emitter ends with 4 tasks and not
    // 11.
    SceneMail::send(manager(), "direct_assign", 4);
    SceneMail::send(manager(), "dispatch_task");
    EXPECT_EQ(tasks(on), 4);
    EXPECT_EQ(tasks(off), 0);
}

TEST_F(EmitterTest, AnEmitterDropsOnePiecePerTickWithItsSpeedAndAFreshOneDropsGreen) {
    Recorder& added = watch({"add_sugar_without_count"});
    // Taken before the emitter joins, so the check at the end also shows that the emitter itself
    // is not counted as a piece.
    const int counted = scene->sugar_count();
    GameObject* e = emitter("TopEmitter", {540, 1700});
    e->set("emit_interval", 0.1);
    EXPECT_TRUE(SceneMail::send(e, "draw_color") == Value("green"));
    order(3);
    // Ten frames of 0.0101 make 0.101 s, just past one interval, and the twenty after them reach
    // 0.303 s, just past the third. The small excess keeps rounding from leaving a tick one frame
    // short.
    step_frames(10, 0.0101);  // ticks at 0.1 s
    ASSERT_EQ(added.entries.size(), 1u);
    step_frames(20, 0.0101);
    ASSERT_EQ(added.entries.size(), 3u);
    for (const auto& a : added.entries) EXPECT_EQ(a.param.as<GameObject>()->get("color"), Value("green"));
    EXPECT_EQ(tasks(e), 0);
    EXPECT_EQ(scene->sugar_count(), counted) << "emitted pieces were counted when they were ordered";
}

TEST_F(EmitterTest, AnIntervalStoredAsTextDropsAtThePaceOfItsNumber) {
    Recorder& added = watch({"add_sugar_without_count"});
    GameObject* e = emitter("TopEmitter", {540, 1700});
    // The interval is the text "0.1" here, and the same frames must give the same one and then
    // three pieces as the number does.
    e->set("emit_interval", "0.1");
    order(3);
    step_frames(10, 0.0101);
    EXPECT_EQ(added.entries.size(), 1u);
    step_frames(20, 0.0101);
    EXPECT_EQ(added.entries.size(), 3u);
}

TEST_F(EmitterTest, KeyWavesFallWhenTheKeysOfTheWaveBeforeHaveLeft) {
    testenv::ScopedClass key("KeySugar", [] { return engine::Ptr<GameObject>(engine::make<StandInKey>()); });
    // Keys reach the board directly: the scene's components are not told.
    std::vector<GameObject*> seen;
    // Collects keys in the order they are first seen and never drops one, so the size counts all
    // keys released so far and index 0 stays the first wave's key after it has left.
    auto keys_added = [&] {
        for (const auto& o : scene->registered())
            if (auto* k = dynamic_cast<StandInKey*>(o.get()); k && std::find(seen.begin(), seen.end(), k) == seen.end())
                seen.push_back(k);
        return seen;
    };
    GameObject* left = emitter("KeyEmitter", {200, 1700});
    GameObject* right = emitter("KeyEmitter", {800, 1700});
    // The first wave is one key and the second two, so the running total goes from 1 to 3.
    keys()->set("waves", Value::list({1, 2}));
    SceneMail::send(keys(), "dispatch_task");
    step_frames(10);
    ASSERT_EQ(keys_added().size(), 1u);
    // A finished round alone does not release the second wave while the first key is still on the
    // board.
    SceneMail::send(scene.get(), "round_finish", "player", Message::N_TUNNEL);
    step_frames(10);
    EXPECT_EQ(keys_added().size(), 1u) << "the next wave waits for the key to leave";
    // Once the key is removed, the next round_finish lets the second wave fall.
    SceneMail::send(scene.get(), "remove_sugar", keys_added()[0], Message::N_TUNNEL);
    SceneMail::send(scene.get(), "round_finish", "player", Message::N_TUNNEL);
    step_frames(10);
    ASSERT_EQ(keys_added().size(), 3u);
    const double x1 = keys_added()[1]->position().x, x2 = keys_added()[2]->position().x;
    EXPECT_NE(x1, x2) << "one from each emitter";
    const double lx = left->position().x, rx = right->position().x;
    // Either emitter may drop first, so both pairings are accepted. The x values are compared
    // exactly, as a key falls straight down from its emitter.
    EXPECT_TRUE((x1 == lx && x2 == rx) || (x1 == rx && x2 == lx));
}

TEST_F(EmitterTest, AnEmptyFirstWaveReleasesNoKeyEver) {
    testenv::ScopedClass key("KeySugar", [] { return engine::Ptr<GameObject>(engine::make<StandInKey>()); });
    emitter("KeyEmitter", {200, 1700});
    // Counted after the emitter has joined, so any later growth could only come from a released
    // key.
    const std::size_t before = scene->registered().size();
    // With nothing in the first wave no key can leave, and the three keys of the second wave stay
    // back even when a round finishes.
    keys()->set("waves", Value::list({0, 3}));
    SceneMail::send(keys(), "dispatch_task");
    SceneMail::send(scene.get(), "round_finish", "player", Message::N_TUNNEL);
    step_frames(20);
    EXPECT_EQ(scene->registered().size(), before);
}

class AdvancedEmitterTest : public testenv::SceneTest {
protected:
    // Builds one phase of a span. Its normal pieces are all red, and with the default special_prob
    // of 0 no special is asked for, so a test sets only the part it is about.
    static Value phase(Value duration, Value limits = Value::table(), double special_prob = 0) {
        return Value::record(
            {{"duration", duration},
             {"normal", Value::record({{"normal_prob", 1}, {"normal_config", Value::record({{"prob_red", 1}})}})},
             {"special", Value::record({{"special_prob", special_prob},
                                        {"special_number_config", limits},
                                        {"special_config", Value::list({Value::record({{"type", "BombSugar"}, {"prob", 1}})})}})}});
    }
    AdvancedEmitter* make(const Value& span) {
        auto* e = static_cast<AdvancedEmitter*>(get("AdvancedEmitter"));
        e->set("span", span);
        return e;
    }
    static void round(AdvancedEmitter* e, const char* type) { SceneMail::send(e, "round_start", type); }
};

TEST_F(AdvancedEmitterTest, PhasesLastTheirNumberOfPlayerOrItemRounds) {
    // The first phase lasts two rounds: game_start does not count, the player and item rounds use
    // it up, and the third counted round opens phase 2, which never ends.
    AdvancedEmitter* e = make(Value::list({phase(2), phase("INFINITY")}));
    EXPECT_EQ(e->phase_index(), 1);
    round(e, "game_start");
    EXPECT_EQ(e->phase_index(), 1);
    round(e, "player");
    round(e, "item");
    EXPECT_EQ(e->phase_index(), 1);
    round(e, "player");
    EXPECT_EQ(e->phase_index(), 2);
    for (int i = 0; i < 5; ++i) round(e, "player");
    EXPECT_EQ(e->phase_index(), 2);

    // A duration of 0 does not skip the phase at once; it holds until the first player round
    // starts.
    AdvancedEmitter* skip = make(Value::list({phase(0), phase("INFINITY")}));
    EXPECT_EQ(skip->phase_index(), 1) << "the initial fill uses the first phase";
    round(skip, "player");
    EXPECT_EQ(skip->phase_index(), 2);
}

TEST_F(AdvancedEmitterTest, TheRoundsSpecialLimitFollowsHowManyTasksTheRoundBrought) {
    // Up to the threshold of 10 no special is allowed, beyond it one. Tasks add up within a round:
    // 8 gives a limit of 0, and 7 more make 15, which gives 1. The next round starts the sum
    // again.
    const Value limits =
        Value::list({Value::record({{"threshold", 10}, {"max_number", 0}}), Value::record({{"threshold", "INFINITY"}, {"max_number", 1}})});
    AdvancedEmitter* e = make(Value::list({phase("INFINITY", limits, 100)}));
    round(e, "player");
    SceneMail::send(e, "assign_task", 8);
    EXPECT_EQ(e->special_limit(), 0);
    SceneMail::send(e, "assign_task", 7);
    EXPECT_EQ(e->special_limit(), 1);
    round(e, "player");
    EXPECT_EQ(e->special_limit(), 0);
}

TEST_F(AdvancedEmitterTest, PiecesGoOutThroughTheNozzlesWithTheirSpeeds) {
    Recorder& added = watch({"add_sugar_without_count"});
    GameObject* nozzle = get("AdvancedEmitterNozzle");
    nozzle->set_position({300, 1700});
    // The nozzle is on the scene before the emitter joins and gets its tasks, so there is an
    // outlet for the pieces.
    SceneMail::send(scene.get(), "add_sugar", nozzle, Message::N_TUNNEL);
    AdvancedEmitter* e = make(Value::list({phase("INFINITY")}));
    SceneMail::send(scene.get(), "add_sugar", e, Message::N_TUNNEL);
    SceneMail::send(e, "assign_task", 2);
    step_frames(6);
    ASSERT_EQ(added.entries.size(), 2u);
    for (const auto& a : added.entries) {
        EXPECT_EQ(a.param.as<GameObject>()->get("color"), Value("red"));
        EXPECT_NEAR(a.param.as<GameObject>()->position().x, 300, 5) << "it left from the nozzle";
    }
}

}  // namespace
