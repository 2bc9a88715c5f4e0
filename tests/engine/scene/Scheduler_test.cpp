#include <gtest/gtest.h>

#include <stdexcept>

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
