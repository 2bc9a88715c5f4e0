#include "engine/actions/ActionManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ActionFixture.h"

using namespace engine;

class ActionManagerTest : public ActionTest {};

TEST_F(ActionManagerTest, TargetRemovedWithCleanupStopsForGood) {
    node_->set_position(0, 0);
    auto move = MoveTo::create(1, {60, 0});
    node_->run_action(move.get());
    step_frames(30);
    node_->remove_from_parent(true);
    EXPECT_EQ(move->target(), nullptr);
    scene_->add_child(node_.get());
    step_frames(60);
    EXPECT_NEAR(node_->position().x, 30, 1e-9);
    EXPECT_EQ(node_->running_action_count(), 0u);
}

TEST_F(ActionManagerTest, CleanupOfAParentStopsTheActionsOfItsChildren) {
    auto child = Node::create();
    node_->add_child(child.get());
    auto forever = RepeatForever::create(RotateBy::create(0.5, 90));
    child->run_action(forever.get());
    step_frames(15);
    node_->remove_from_parent(true);
    EXPECT_EQ(forever->target(), nullptr);
    EXPECT_EQ(forever->inner()->target(), nullptr);
    EXPECT_EQ(child->running_action_count(), 0u);
}

TEST_F(ActionManagerTest, PausedNodeWaitsAndGoesOnWhereItWas) {
    node_->set_position(0, 0);
    node_->run_action(MoveTo::create(1, {60, 0}).get());
    step_frames(30);
    node_->pause();
    step_frames(30);
    EXPECT_NEAR(node_->position().x, 30, 1e-9);
    node_->resume();
    step_frames(30);
    EXPECT_NEAR(node_->position().x, 60, 1e-9);
}

TEST_F(ActionManagerTest, DestroyedTargetDropsItsActions) {
    auto action = RepeatForever::create(DelayTime::create(1));
    {
        auto n = Node::create();
        scene_->add_child(n.get());
        n->run_action(action.get());
        step_frames(1);
        n->remove_from_parent(false);
    }
    EXPECT_EQ(action->target(), nullptr);
    step_frames(2);
}

// Memory of a destroyed node is often handed to the next one made: its actions run once a frame.
TEST_F(ActionManagerTest, ANodeAtADestroyedNodesAddressStepsItsActionsOnceAFrame) {
    ActionManager manager;
    auto n = Node::create();
    manager.add_action(DelayTime::create(1).get(), n.get(), false);
    manager.forget_target(n.get());  // as the destroyed node's destructor does
    n->set_position(0, 0);
    auto move = MoveTo::create(1, {60, 0});
    manager.add_action(move.get(), n.get(), false);
    manager.update(0.5);
    EXPECT_NEAR(n->position().x, 30, 1e-9);
}

// A node that left the scene and came back steps its actions where it stood among the others, so
// that a frame's actions run in the same order on every run.
TEST_F(ActionManagerTest, ANodeThatLeftAndCameBackKeepsItsPlaceInTheFrame) {
    std::string ran;
    std::vector<Ptr<Node>> nodes;
    for (char name : std::string("abc")) {
        auto n = Node::create();
        scene_->add_child(n.get());
        n->run_action(RepeatForever::create(CallFunc::create([&ran, name] { ran += name; })).get());
        nodes.push_back(n);
    }
    step_frames(1);
    EXPECT_EQ(ran, "abc");
    nodes[1]->remove_from_parent(false);
    ran.clear();
    step_frames(1);
    EXPECT_EQ(ran, "ac");
    scene_->add_child(nodes[1].get());
    ran.clear();
    step_frames(1);
    EXPECT_EQ(ran, "abc");
}

// An action that clears the manager (a reset from inside a frame) ends the frame's actions there.
TEST_F(ActionManagerTest, ClearingFromInsideAnActionRunsNothingMore) {
    ActionManager manager;
    std::string ran;
    auto a = Node::create(), b = Node::create();
    manager.add_action(CallFunc::create([&] { ran += 'a'; manager.clear(); }).get(), a.get(), false);
    manager.add_action(CallFunc::create([&] { ran += 'b'; }).get(), b.get(), false);
    manager.update(0.1);
    manager.update(0.1);
    EXPECT_EQ(ran, "a");
    EXPECT_EQ(manager.running_count(a.get()), 0u);
    EXPECT_EQ(manager.running_count(b.get()), 0u);
}

// Frames with nothing left to step are skipped; an action that comes after one, however it comes,
// runs on the next frame.
TEST_F(ActionManagerTest, AnActionComingAfterAFrameWithNothingLeftToStepRuns) {
    struct Case {
        const char* name;
        // Given the manager, two nodes (a's slot before b's) and the record of what ran.
        std::function<void(ActionManager&, Node& a, Node& b, std::string& ran)> before_frames, after_frames;
        std::string expected;
    };
    auto record = [](std::string& ran, char c) { return CallFunc::create([&ran, c] { ran += c; }); };
    const Case cases[] = {
        {"added to a running target",
         [](ActionManager&, Node&, Node&, std::string&) {},
         [&](ActionManager& m, Node& a, Node&, std::string& ran) { m.add_action(record(ran, 'a').get(), &a, false); },
         "a"},
        {"its paused target resumed",
         [&](ActionManager& m, Node& a, Node&, std::string& ran) { m.add_action(record(ran, 'p').get(), &a, true); },
         [](ActionManager& m, Node& a, Node&, std::string&) { m.resume_target(&a); },
         "p"},
        {"added by the frame's last action to a target the frame had passed",
         [&](ActionManager& m, Node& a, Node& b, std::string& ran) {
             m.add_action(record(ran, 'x').get(), &a, false);
             m.add_action(CallFunc::create([&m, &a, &ran, record] {
                              ran += 'b';
                              m.add_action(record(ran, 'a').get(), &a, false);
                          }).get(),
                          &b, false);
         },
         [](ActionManager&, Node&, Node&, std::string&) {},
         "xba"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionManager manager;
        std::string ran;
        auto a = Node::create(), b = Node::create();
        c.before_frames(manager, *a, *b, ran);
        for (int i = 0; i < 3; ++i) manager.update(0.1);
        c.after_frames(manager, *a, *b, ran);
        for (int i = 0; i < 2; ++i) manager.update(0.1);
        EXPECT_EQ(ran, c.expected);
    }
}
