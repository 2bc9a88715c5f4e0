/*
 * Runs several actions side by side on one node: the spawn lasts as long as its longest part, each
 * part ends at its own time, and stopping the spawn stops them together.
 */
#include <gtest/gtest.h>

#include "ActionFixture.h"

using namespace engine;

class SpawnTest : public ActionTest {};

TEST_F(SpawnTest, LastsAsLongAsTheLongestAndEachEndsOnItsOwnTime) {
    node_->set_position(0, 0);
    int calls = 0;
    auto spawn =
        Spawn::create(MoveBy::create(0.25, {100, 0}), FadeTo::create(0.5, 0), CallFunc::create([&] { ++calls; }));
    EXPECT_DOUBLE_EQ(spawn->duration(), 0.5);
    node_->run_action(spawn.get());
    step_frames(1);
    EXPECT_EQ(calls, 1);
    step_frames(14);
    EXPECT_EQ(node_->position(), Vec2(100, 0));
    // Half of the 0.5 s fade has passed: 255 / 2 = 127.5, which rounds up to 128.
    EXPECT_EQ(node_->opacity(), 128);
    step_frames(14);
    EXPECT_TRUE(running(*node_));
    step_frames(1);
    EXPECT_FALSE(running(*node_));
    EXPECT_EQ(node_->opacity(), 0);
    EXPECT_EQ(calls, 1);
}

TEST_F(SpawnTest, RelativeMovesTogetherAddUp) {
    node_->set_position(5, 5);
    // Each move adds its own change to the position, so neither overwrites the other's.
    node_->run_action(Spawn::create(MoveBy::create(0.5, {100, 0}), MoveBy::create(0.5, {0, 100})).get());
    step_frames(30);
    EXPECT_NEAR(node_->position().x, 105, 1e-9);
    EXPECT_NEAR(node_->position().y, 105, 1e-9);
}

TEST_F(SpawnTest, StoppingItStopsEveryPart) {
    node_->set_position(0, 0);
    auto spawn = Spawn::create(MoveBy::create(1, {60, 0}), ScaleTo::create(1, 2));
    node_->run_action(spawn.get());
    step_frames(30);
    node_->stop_action(spawn.get());
    step_frames(30);
    EXPECT_NEAR(node_->position().x, 30, 1e-9);
    EXPECT_NEAR(node_->scale(), 1.5, 1e-9);
}
