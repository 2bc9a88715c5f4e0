/*
 * Drives Repeat and RepeatForever frame by frame and counts the rounds through a node's rotation
 * or a CallFunc counter. A step longer than a round runs several rounds, and time left over counts
 * toward the next one, so totals follow elapsed time and not the frame rate. Rounds without any
 * duration are the exception: Repeat runs them together in one step, RepeatForever one per frame.
 */
#include <gtest/gtest.h>

#include "ActionFixture.h"

using namespace engine;

class RepeatTest : public ActionTest {};

TEST_F(RepeatTest, RepeatsRestartTheActionSoRelativeChangesAddUp) {
    auto rep = Repeat::create(RotateBy::create(0.25, 90), 4);
    EXPECT_DOUBLE_EQ(rep->duration(), 1.0);
    node_->run_action(rep.get());
    step_frames(15);
    EXPECT_NEAR(node_->rotation(), 90, 1e-9);
    // The total is now 59 frames, one short of the 60 that make up 1 s, so the action must still
    // be running.
    step_frames(44);
    EXPECT_TRUE(running(*node_));
    step_frames(1);
    EXPECT_FALSE(running(*node_));
    EXPECT_NEAR(node_->rotation(), 360, 1e-9);
}

TEST_F(RepeatTest, CallsInsideARepeatRunOncePerRound) {
    struct Row {
        int times;
        double dt;
        int steps;
        int calls;
        bool done;
    };
    // A round lasts 0.1 s. One step of 0.35 s holds three rounds; a second makes 0.7 s, room for
    // seven, yet the count stops at five. Seventeen frames of 1/60 s reach 0.283 s and two rounds,
    // the eighteenth brings the third. Zero times finishes in its first step without a call.
    for (Row r : {Row{3, 1.0 / 60, 17, 2, false}, Row{3, 1.0 / 60, 18, 3, true}, Row{3, 1.0 / 40, 12, 3, true},
                  Row{5, 0.35, 1, 3, false}, Row{5, 0.35, 2, 5, true}, Row{0, 1.0 / 60, 1, 0, true}}) {
        SCOPED_TRACE(::testing::Message() << r.times << " times, " << r.steps << " steps of " << r.dt);
        auto node = Node::create();
        scene_->add_child(node.get());
        int calls = 0;
        node->run_action(
            Repeat::create(Sequence::create(DelayTime::create(0.1), CallFunc::create([&] { ++calls; })), r.times)
                .get());
        step_frames(r.steps, r.dt);
        EXPECT_EQ(calls, r.calls);
        EXPECT_EQ(running(*node), !r.done);
        node->remove_from_parent();
    }
}

TEST_F(RepeatTest, RepeatedInstantRunsEveryRoundInOneStep) {
    int calls = 0;
    node_->run_action(Repeat::create(CallFunc::create([&] { ++calls; }), 5).get());
    step_frames(1);
    EXPECT_EQ(calls, 5);
    EXPECT_FALSE(running(*node_));
}

// The period holds whatever the frame rate, even with frames longer than a round.
TEST_F(RepeatTest, RepeatForeverKeepsItsPeriod) {
    struct Row {
        double dt;
        int steps;
        int calls;
    };
    // Elapsed time over the 0.25 s period gives the calls: 600 / 60 = 10 s makes 40, and ten steps
    // of 0.7 s are 7 s and make 28.
    for (Row r : {Row{1.0 / 60, 600, 40}, Row{1.0 / 40, 400, 40}, Row{0.7, 10, 28}}) {
        SCOPED_TRACE(::testing::Message() << r.steps << " steps of " << r.dt);
        auto node = Node::create();
        scene_->add_child(node.get());
        int calls = 0;
        auto forever =
            RepeatForever::create(Sequence::create(DelayTime::create(0.25), CallFunc::create([&] { ++calls; })));
        node->run_action(forever.get());
        step_frames(r.steps, r.dt);
        EXPECT_EQ(calls, r.calls);
        EXPECT_TRUE(running(*node));
        EXPECT_FALSE(forever->is_done());
        node->remove_from_parent();
    }
}

TEST_F(RepeatTest, RepeatForeverOfAnInstantRunsOnceAFrame) {
    int calls = 0;
    node_->run_action(RepeatForever::create(CallFunc::create([&] { ++calls; })).get());
    step_frames(7);
    EXPECT_EQ(calls, 7);
}

TEST_F(RepeatTest, TaggedRepeatForeverStopsByItsTag) {
    node_->set_scale(1);
    auto pulse = RepeatForever::create(Sequence::create(ScaleTo::create(0.25, 1.2), ScaleTo::create(0.25, 1.0)));
    pulse->set_tag(10001);
    node_->run_action(pulse.get());
    node_->run_action(MoveBy::create(1, {60, 0}).get());
    step_frames(15);
    EXPECT_EQ(node_->action_by_tag(10001), pulse.get());
    // After 15 frames, or 0.25 s, the pulse has just reached 1.2. Stopping it leaves the scale
    // there, while the untagged move runs on to 60.
    node_->stop_action_by_tag(10001);
    step_frames(45);
    EXPECT_NEAR(node_->scale(), 1.2, 1e-9);
    EXPECT_NEAR(node_->position().x, 60, 1e-9);
    EXPECT_EQ(node_->action_by_tag(10001), nullptr);
}
