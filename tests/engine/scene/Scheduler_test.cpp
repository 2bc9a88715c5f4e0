#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "support/TestEnv.h"

using namespace engine;

class SchedulerTest : public testenv::EngineTest {};

TEST_F(SchedulerTest, OneSecondEntryFiresSixtyTimesInSixtySimulatedSeconds) {
    auto scene = Scene::create();
    Director::instance().run_with_scene(scene.get());
    int fired = 0;
    scene->schedule([&](double) { ++fired; }, "tick", 1.0);
    step_frames(60 * 60);
    EXPECT_EQ(fired, 60);
    fired = 0;
    step_frames(40 * 10, 1.0 / 40);  // the level's frame rate
    EXPECT_EQ(fired, 10);
}

TEST_F(SchedulerTest, ThrowingEntryIsLoggedAndTheLoopGoesOn) {
    auto scene = Scene::create();
    Director::instance().run_with_scene(scene.get());
    int other = 0, bad = 0;
    scene->schedule([&](double) { ++bad; throw std::runtime_error("[Storage][add_item] : storage overflow"); },
                    "bad", 0.1);
    scene->schedule([&](double) { ++other; }, "other", 0.1);
    step_frames(60);
    EXPECT_EQ(bad, 10);
    EXPECT_EQ(other, 10);
    EXPECT_TRUE(logged("storage overflow"));
}

TEST_F(SchedulerTest, PausedNodeWaitsAndRemovedNodeStops) {
    auto scene = Scene::create();
    Director::instance().run_with_scene(scene.get());
    auto child = Node::create();
    scene->add_child(child.get());
    int fired = 0;
    child->schedule([&](double) { ++fired; }, "t", 0.5);
    child->pause();
    step_frames(60);
    EXPECT_EQ(fired, 0);
    child->resume();
    step_frames(60);
    EXPECT_EQ(fired, 2);
    child->remove_from_parent();
    step_frames(60);
    EXPECT_EQ(fired, 2);
}

TEST_F(SchedulerTest, ScheduleOnceRunsOnceAfterDelay) {
    auto scene = Scene::create();
    Director::instance().run_with_scene(scene.get());
    int fired = 0;
    scene->schedule_once([&](double) { ++fired; }, "once", 0.5);
    step_frames(29);
    EXPECT_EQ(fired, 0);
    step_frames(60);
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, AnIntervalBelowTheClocksPrecisionFiresABoundedCountAFrame) {
    auto scene = Scene::create();
    Director::instance().run_with_scene(scene.get());
    for (double interval : {1e-300, 1e-7}) {
        SCOPED_TRACE(interval);
        int fired = 0;
        scene->schedule([&](double) { ++fired; }, "tiny", interval);
        step_frames(1);
        EXPECT_GT(fired, 0);
        EXPECT_LE(fired, Scheduler::kMaxFiresPerFrame);
        fired = 0;
        step_frames(1);
        EXPECT_LE(fired, Scheduler::kMaxFiresPerFrame);
        scene->unschedule("tiny");
    }
}

// What a callback changes while a frame's entries run: the frame runs the entries in place when it
// starts, skips at once one that is removed or paused, and starts a new one on the next frame.
TEST_F(SchedulerTest, ChangesMadeByACallbackTakeEffectInTheFrameOrTheNext) {
    using Change = std::function<void(Scheduler&, std::vector<std::string>&)>;
    struct Case {
        const char* what;
        Change change;  // made by "a" on its first call
        bool c_starts_paused;
        std::vector<std::string> frames;  // what ran, one string a frame
    };
    static int ta, tb, tc, td;
    auto entry = [](Scheduler& s, const void* target, const std::string& key, std::vector<std::string>& log,
                    const std::string& name) { s.schedule(target, key, [&log, name](double) { log.push_back(name); }); };
    const Case cases[] = {
        {"nothing", [](Scheduler&, auto&) {}, false, {"abc", "abc"}},
        {"removes a later one", [](Scheduler& s, auto&) { s.unschedule(&tc, "c"); }, false, {"ab", "ab"}},
        {"adds one", [&](Scheduler& s, auto& log) { entry(s, &td, "d", log, "d"); }, false, {"abc", "abcd"}},
        {"pauses a later one", [](Scheduler& s, auto&) { s.pause_target(&tc); }, false, {"ab", "ab"}},
        {"pauses and resumes a later one",
         [](Scheduler& s, auto&) {
             s.pause_target(&tc);
             s.resume_target(&tc);
         },
         false, {"abc", "abc"}},
        {"resumes a paused one", [](Scheduler& s, auto&) { s.resume_target(&tc); }, true, {"abc", "abc"}},
        {"removes itself and comes back", [&](Scheduler& s, auto& log) {
             s.unschedule(&ta, "a");
             entry(s, &ta, "a", log, "A");
         }, false, {"abc", "bcA"}},
        {"clears everything", [](Scheduler& s, auto&) { s.clear(); }, false, {"a", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scheduler s;
        std::vector<std::string> log;
        bool changed = false;
        s.schedule(&ta, "a", [&](double) {
            log.push_back("a");
            if (!changed) changed = true, c.change(s, log);
        });
        entry(s, &tb, "b", log, "b");
        entry(s, &tc, "c", log, "c");
        if (c.c_starts_paused) s.pause_target(&tc);
        std::vector<std::string> frames;
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            log.clear();
            s.update(0.1);
            std::string ran;
            for (auto& name : log) ran += name;
            frames.push_back(ran);
        }
        EXPECT_EQ(frames, c.frames);
    }
}

// What a removed entry's callback holds goes with the entry, and its destructor may unschedule
// more (a node held by a callback does, as it goes).
TEST_F(SchedulerTest, LettingGoOfARemovedCallbacksCapturesMayUnscheduleMore) {
    static int ta, tb, tc;
    struct Holder {
        Scheduler& s;
        ~Holder() { s.unschedule_all_for(&tb); }
    };
    Scheduler s;
    std::string ran;
    auto holder = std::make_shared<Holder>(Holder{s});
    s.schedule(&ta, "a", [holder, &ran](double) { ran += 'a'; });
    holder.reset();
    s.schedule(&tb, "b", [&ran](double) { ran += 'b'; });
    s.schedule(&tc, "c", [&ran](double) { ran += 'c'; });
    s.update(0.1);
    s.unschedule(&ta, "a");
    s.update(0.1);
    s.update(0.1);
    EXPECT_EQ(ran, "abcbcc");
    EXPECT_EQ(s.entry_count(), 1u);
}

// Timers by the hundred, more of them added by a running callback and some removed: every frame
// runs the ones in place in the order they were scheduled, a callback keeps what it captured while
// it adds more, and what a removed timer's callback holds goes at the end of that frame.
TEST_F(SchedulerTest, ManyTimersKeepTheirOrderThroughAdditionsAndRemovals) {
    struct Case {
        const char* what;
        std::function<bool(int)> removed;  // by the timer's number
    };
    const Case cases[] = {
        {"none", [](int) { return false; }},
        {"one", [](int i) { return i == 7; }},
        {"a few", [](int i) { return i % 25 == 3; }},
        {"many", [](int i) { return i % 3 != 0; }},
        {"all but the last", [](int i) { return i != 249; }},
    };
    static char targets[250];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scheduler s;
        std::vector<int> ran;
        std::vector<std::weak_ptr<int>> held;
        auto add = [&](int i) {
            auto hold = std::make_shared<int>(i);
            held.push_back(hold);
            s.schedule(&targets[i], "t", [&ran, hold](double) { ran.push_back(*hold); });
        };
        // The first one adds a hundred on its first call, then reads its own capture again.
        bool added = false;
        auto first = std::make_shared<int>(0);
        held.push_back(first);
        s.schedule(&targets[0], "t", [&, first, label = std::string(40, 'x')](double) {
            if (!added) {
                added = true;
                for (int i = 150; i < 250; ++i) add(i);
            }
            ran.push_back(*first + static_cast<int>(label.size()) - 40);
        });
        first.reset();
        for (int i = 1; i < 150; ++i) add(i);
        std::vector<int> all(250), kept;
        for (int i = 0; i < 250; ++i) all[i] = i;
        s.update(0.1);
        EXPECT_EQ(ran, std::vector<int>(all.begin(), all.begin() + 150));
        ran.clear();
        s.update(0.1);
        EXPECT_EQ(ran, all);

        for (int i : all) {
            if (c.removed(i)) s.unschedule(&targets[i], "t");
            else kept.push_back(i);
        }
        ran.clear();
        s.update(0.1);
        EXPECT_EQ(ran, kept);
        for (int i : all) EXPECT_EQ(held[i].expired(), c.removed(i)) << i;

        // A new timer goes last; scheduling a key in place replaces its callback where it stands.
        s.schedule(&targets[kept.front()], "t", [&ran](double) { ran.push_back(-1); });
        s.schedule(&targets[0], "new", [&ran](double) { ran.push_back(-2); });
        ran.clear();
        s.update(0.1);
        std::vector<int> expected = kept;
        expected.front() = -1;
        expected.push_back(-2);
        EXPECT_EQ(ran, expected);
        EXPECT_EQ(s.entry_count(), kept.size() + 1);
    }
}

// However one of a target's two entries ends, the other is still found by its target and key,
// the ended key can be scheduled again, and the target's removal stops what it then has.
TEST_F(SchedulerTest, ATargetsEntriesAreFoundAgainHoweverOneOfThemEnded) {
    struct Case {
        const char* what;
        std::function<void(Scheduler&, const void*)> end_a;
        bool b_stays, other_stays;
    };
    const Case cases[] = {
        {"unscheduled by its key", [](Scheduler& s, const void* t) { s.unschedule(t, "a"); }, true, true},
        {"unscheduled twice",
         [](Scheduler& s, const void* t) {
             s.unschedule(t, "a");
             s.unschedule(t, "a");
         },
         true, true},
        {"its repeats ran out", [](Scheduler& s, const void*) { s.update(0.1); }, true, true},
        {"with all of its target's", [](Scheduler& s, const void* t) { s.unschedule_all_for(t); }, false, true},
        {"with every entry", [](Scheduler& s, const void*) { s.clear(); }, false, false},
    };
    static int target, other;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scheduler s;
        std::string ran;
        s.schedule(&target, "a", [&ran](double) { ran += 'a'; }, 0, 0);  // runs once
        s.schedule(&target, "b", [&ran](double) { ran += 'b'; });
        s.schedule(&other, "b", [&ran](double) { ran += 'o'; });
        c.end_a(s, &target);
        EXPECT_FALSE(s.is_scheduled(&target, "a"));
        EXPECT_EQ(s.is_scheduled(&target, "b"), c.b_stays);
        EXPECT_EQ(s.is_scheduled(&other, "b"), c.other_stays);
        s.schedule(&target, "a", [&ran](double) { ran += 'A'; });
        EXPECT_TRUE(s.is_scheduled(&target, "a"));
        ran.clear();
        s.update(0.1);
        EXPECT_EQ(ran, std::string(c.b_stays ? "b" : "") + (c.other_stays ? "o" : "") + "A");
        s.unschedule_all_for(&target);
        EXPECT_FALSE(s.is_scheduled(&target, "a"));
        EXPECT_FALSE(s.is_scheduled(&target, "b"));
        ran.clear();
        s.update(0.1);
        EXPECT_EQ(ran, c.other_stays ? "o" : "");
    }
}

// An entry's own callback that schedules its key again or ends its entry: the running callback
// keeps what it captured, a once entry re-armed runs again after its new delay, and an entry
// that ends or pauses itself is not called again in that frame.
TEST_F(SchedulerTest, AnEntryChangedByItsOwnCallbackRunsAsTheCallbackAsked) {
    static int t;
    using Setup = std::function<void(Scheduler&, std::string&)>;
    struct Case {
        const char* what;
        Setup setup;
        std::vector<std::string> frames;  // what ran, one string a frame of 0.1 s
    };
    const Case cases[] = {
        {"a once entry re-arms itself with a new delay",
         [](Scheduler& s, std::string& log) {
             struct Again {
                 Scheduler& s;
                 std::string& log;
                 void operator()(double) const {
                     log += 'a';
                     if (log.size() < 3) s.schedule(&t, "k", *this, 0, 0, 0.2);
                 }
             };
             s.schedule(&t, "k", Again{s, log}, 0, 0, 0.1);
         },
         {"a", "", "a", "", "a", "", ""}},
        {"a delayed entry of every frame ends itself on its first call",
         [](Scheduler& s, std::string& log) {
             s.schedule(&t, "k", [&s, &log](double) { log += 'a', s.unschedule(&t, "k"); }, 0, Scheduler::kForever, 0.1);
         },
         {"a", "", ""}},
        {"a delayed entry of every frame pauses its target on its first call",
         [](Scheduler& s, std::string& log) {
             s.schedule(&t, "k", [&s, &log](double) { log += 'a', s.pause_target(&t); }, 0, Scheduler::kForever, 0.1);
         },
         {"a", "", ""}},
        {"an entry gives its key another callback and then reads its own capture",
         [](Scheduler& s, std::string& log) {
             s.schedule(&t, "k", [&s, &log, name = std::string(40, 'a')](double) {
                 s.schedule(&t, "k", [&log](double) { log += 'B'; });
                 log += name.substr(0, 1);
             });
         },
         {"a", "B", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scheduler s;
        std::string log;
        c.setup(s, log);
        std::vector<std::string> frames;
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            std::size_t before = log.size();
            s.update(0.1);
            frames.push_back(log.substr(before));
        }
        EXPECT_EQ(frames, c.frames);
    }
}
