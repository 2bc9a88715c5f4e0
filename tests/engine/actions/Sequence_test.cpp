/*
 * Plays sequences on the fixture's node and checks both where the node ends up and in which frame
 * each instant fired. Steps run in order, and time left after one ends is passed to the next
 * within the same step, so instants that fall due together share a frame. CallFuncs built by
 * mark() append to marks_, which makes order and timing comparable as plain strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionFixture.h"

using namespace engine;

class SequenceTest : public ActionTest {
protected:
    // The label is name@frame, with the frame read when the action runs, not when it is built. The
    // lambda captures this, so the action must not run after the fixture is gone.
    Ptr<CallFunc> mark(const std::string& name) {
        return CallFunc::create(
            [this, name] { marks_.push_back(name + "@" + std::to_string(Director::instance().frames())); });
    }
    std::vector<std::string> marks_;
};

TEST_F(SequenceTest, EachByActionStartsWhereThePreviousLeftTheNode) {
    node_->set_position(0, 0);
    auto seq =
        Sequence::create(MoveBy::create(0.5, {100, 0}), MoveBy::create(0.5, {0, 50}), MoveBy::create(0.5, {-100, 0}));
    EXPECT_DOUBLE_EQ(seq->duration(), 1.5);
    node_->run_action(seq.get());
    step_frames(30);
    EXPECT_EQ(node_->position(), Vec2(100, 0));
    step_frames(45);
    // 75 frames are 1.25 s: the first two moves are done and the third is half way back, so x is
    // 100 - 50 = 50.
    EXPECT_NEAR(node_->position().x, 50, 1e-9);
    EXPECT_NEAR(node_->position().y, 50, 1e-9);
    step_frames(14);
    EXPECT_TRUE(running(*node_));
    step_frames(1);
    EXPECT_FALSE(running(*node_));
    EXPECT_NEAR(node_->position().x, 0, 1e-9);
    EXPECT_NEAR(node_->position().y, 50, 1e-9);
}

TEST_F(SequenceTest, TimePastTheEndOfOneActionGoesToTheNext) {
    node_->set_position(0, 0);
    node_->run_action(Sequence::create(MoveTo::create(0.3, {30, 0}), MoveTo::create(0.3, {30, 30})).get());
    step_frames(1, 0.25);
    EXPECT_NEAR(node_->position().x, 25, 1e-9);
    // At 0.5 s in total, 0.05 s of this step finishes the first move and the other 0.2 s goes to
    // the second: y is 30 * 0.2 / 0.3 = 20.
    step_frames(1, 0.25);
    EXPECT_NEAR(node_->position().x, 30, 1e-9);
    EXPECT_NEAR(node_->position().y, 20, 1e-9);
    step_frames(1, 0.25);
    EXPECT_EQ(node_->position(), Vec2(30, 30));
    EXPECT_FALSE(running(*node_));
}

// Frames count from 0: the n-th step of the director ends frame n - 1.
TEST_F(SequenceTest, InstantsThatAreDueRunTogetherInOrder) {
    node_->run_action(Sequence::create(mark("a"), DelayTime::create(0.5), mark("b"), mark("c"), Place::create({1, 1}),
                                       DelayTime::create(0.25), mark("d"))
                          .get());
    step_frames(30);
    EXPECT_EQ(marks_, (std::vector<std::string>{"a@0", "b@29", "c@29"}));
    EXPECT_EQ(node_->position(), Vec2(1, 1));
    step_frames(15);
    EXPECT_EQ(marks_.back(), "d@44");
    EXPECT_FALSE(running(*node_));
}

TEST_F(SequenceTest, SequenceOfInstantsFinishesInTheStepItStarts) {
    auto seq = Sequence::create(Place::create({4, 4}), mark("a"), Hide::create(), mark("b"));
    EXPECT_DOUBLE_EQ(seq->duration(), 0);
    node_->run_action(seq.get());
    step_frames(1);
    EXPECT_EQ(marks_, (std::vector<std::string>{"a@0", "b@0"}));
    EXPECT_FALSE(node_->visible());
    EXPECT_FALSE(running(*node_));
}

TEST_F(SequenceTest, EmptySequenceEndsAtOnce) {
    node_->run_action(Sequence::create(std::vector<Ptr<FiniteTimeAction>>{}).get());
    step_frames(1);
    EXPECT_FALSE(running(*node_));
}

TEST_F(SequenceTest, NestedSequencesAndSpawnsKeepTheirOrder) {
    node_->set_position(0, 0);
    auto inner = Sequence::create(MoveBy::create(0.25, {10, 0}), mark("inner"));
    auto both = Spawn::create(MoveBy::create(0.5, {0, 10}), Sequence::create(DelayTime::create(0.25), mark("spawned")));
    node_->run_action(Sequence::create(inner, both, mark("last")).get());
    step_frames(60);
    // The inner move ends at 0.25 s, frame 14. The spawn starts there, so its delayed mark comes
    // at 0.5 s, frame 29, and the last mark waits for the spawn's 0.5 s move, until 0.75 s and
    // frame 44.
    EXPECT_EQ(marks_, (std::vector<std::string>{"inner@14", "spawned@29", "last@44"}));
    EXPECT_EQ(node_->position(), Vec2(10, 10));
}

TEST_F(SequenceTest, CloneRunsEveryStepAgainWithFreshCopies) {
    auto seq = Sequence::create(MoveBy::create(0.25, {10, 0}), mark("x"));
    node_->run_action(seq.get());
    auto other = Node::create();
    scene_->add_child(other.get());
    // The clone is taken while the original is already on a node but before a frame has run. Its
    // child actions are separate objects, yet its CallFunc still writes to the same marks_, so x
    // appears twice.
    Ptr<Sequence> copy = seq->clone();
    ASSERT_EQ(copy->actions().size(), 2u);
    EXPECT_NE(copy->actions()[0].get(), seq->actions()[0].get());
    other->run_action(copy.get());
    step_frames(15);
    EXPECT_EQ(marks_, (std::vector<std::string>{"x@14", "x@14"}));
    EXPECT_EQ(node_->position(), Vec2(10, 0));
    EXPECT_EQ(other->position(), Vec2(10, 0));
}

TEST_F(SequenceTest, NullActionIsRefused) {
    EXPECT_THROW(Sequence::create(MoveBy::create(1, {1, 1}), Ptr<MoveBy>()), std::invalid_argument);
    EXPECT_THROW(Spawn::create(Ptr<MoveBy>()), std::invalid_argument);
}
