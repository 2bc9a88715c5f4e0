/*
 * Runs RemoveSelf inside sequences and on its own, then checks what is left of the node: its
 * parent, its visibility, its running actions, and its lifetime when the scene holds the last
 * reference. By default the removal also ends the node's other actions. Created with false, it
 * leaves them paused until the node is back in a scene.
 */
#include <gtest/gtest.h>

#include "ActionFixture.h"

using namespace engine;

namespace {
// Tells when it is destroyed.
class Watched : public Node {
public:
    explicit Watched(bool* gone) : gone_(gone) {}
    ~Watched() override { *gone_ = true; }

private:
    bool* gone_;
};
}  // namespace

class RemoveSelfTest : public ActionTest {};

TEST_F(RemoveSelfTest, TakesTheNodeOutAndStopsWhatFollowsAndItsOtherActions) {
    bool gone = false;
    Node* node = new Watched(&gone);
    scene_->add_child(node);
    node->release();  // the scene holds it now
    bool after = false, other = false;
    node->run_action(
        Sequence::create(MoveBy::create(0.25, {10, 0}), RemoveSelf::create(), CallFunc::create([&] { after = true; }))
            .get());
    node->run_action(Sequence::create(DelayTime::create(0.5), CallFunc::create([&] { other = true; })).get());
    // Fourteen frames of 1/60 s come to 0.233 s, short of the 0.25 s move. The fifteenth ends the
    // move and removes the node within the same step.
    step_frames(14);
    EXPECT_FALSE(gone);
    step_frames(1);
    EXPECT_TRUE(gone);
    EXPECT_EQ(scene_->child_count(), 1u);  // node_ of the fixture
    step_frames(30);
    EXPECT_FALSE(after);
    EXPECT_FALSE(other);
}

TEST_F(RemoveSelfTest, NodeKeptElsewhereIsOutOfTheTreeWithNothingRunning) {
    node_->run_action(Sequence::create(RemoveSelf::create(), Hide::create()).get());
    node_->set_visible(true);
    step_frames(2);
    EXPECT_EQ(node_->parent(), nullptr);
    // Hide follows the removal in the sequence, so a node that is still visible shows that the
    // sequence was cut short.
    EXPECT_TRUE(node_->visible());
    EXPECT_EQ(node_->running_action_count(), 0u);
}

TEST_F(RemoveSelfTest, WithoutCleanupTheNodesOtherActionsResumeWhenItComesBack) {
    node_->set_position(0, 0);
    node_->run_action(RemoveSelf::create(false).get());
    node_->run_action(MoveBy::create(0.5, {60, 0}).get());
    step_frames(15);
    EXPECT_EQ(node_->parent(), nullptr);
    double x = node_->position().x;
    step_frames(15);
    EXPECT_EQ(node_->position().x, x);
    scene_->add_child(node_.get());
    // Thirty frames cover the whole 0.5 s move, so it reaches 60 however little of it had run
    // before the removal.
    step_frames(30);
    EXPECT_NEAR(node_->position().x, 60, 1e-9);
}

TEST_F(RemoveSelfTest, NodeWithoutParentIsLeftAlone) {
    auto loose = Node::create();
    loose->run_action(RemoveSelf::create().get());
    loose->on_enter();  // running without a parent, as a notification node is
    step_frames(1);
    EXPECT_EQ(loose->running_action_count(), 0u);
    loose->on_exit();
}
