/*
 * Runs callbacks as actions and records their order in a list kept by the fixture. The tests fix
 * which frame a callback runs in, and what happens to the rest of its sequence when it throws,
 * stops the node's actions or holds no function.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ActionFixture.h"

using namespace engine;

class CallFuncTest : public ActionTest {
protected:
    Ptr<CallFunc> push(const std::string& s) {
        return CallFunc::create([this, s] { calls_.push_back(s); });
    }
    std::vector<std::string> calls_;
};

TEST_F(CallFuncTest, NodeFormReceivesTheTarget) {
    Node* seen = nullptr;
    node_->run_action(CallFunc::create([&](Node* n) { seen = n; }).get());
    step_frames(1);
    EXPECT_EQ(seen, node_.get());
}

TEST_F(CallFuncTest, ActionsOfOneNodeRunInTheOrderTheyWereRun) {
    node_->run_action(push("first").get());
    node_->run_action(Sequence::create(push("second"), push("third")).get());
    node_->run_action(push("fourth").get());
    // One frame is enough for all four: instant steps of a sequence follow each other without
    // waiting for the next frame.
    step_frames(1);
    EXPECT_EQ(calls_, (std::vector<std::string>{"first", "second", "third", "fourth"}));
}

TEST_F(CallFuncTest, ActionRunFromACallbackStartsOnTheNextFrame) {
    node_->set_position(0, 0);
    node_->run_action(CallFunc::create([this](Node* n) {
                          calls_.push_back("run");
                          // The move lasts a single frame, so if it were stepped in the frame that
                          // added it, the node would already be at 10 after the first step.
                          n->run_action(MoveBy::create(1.0 / 60, {10, 0}).get());
                      }).get());
    step_frames(1);
    EXPECT_EQ(node_->position(), Vec2(0, 0));
    step_frames(1);
    EXPECT_EQ(node_->position(), Vec2(10, 0));
}

TEST_F(CallFuncTest, ThrowingCallbackIsLoggedNotRepeatedAndTheSequenceGoesOn) {
    node_->run_action(Sequence::create(push("a"),
                                       CallFunc::create([] { throw std::runtime_error("[Dialog][close] : gone"); }),
                                       push("b"), DelayTime::create(0.1), push("c"))
                          .get());
    // Ten frames are about 0.17 s, enough to pass the 0.1 s delay and reach "c".
    step_frames(10);
    EXPECT_TRUE(logged("[Dialog][close] : gone"));
    EXPECT_EQ(calls_, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(running(*node_));
    std::size_t errors = 0;
    for (auto& l : log_lines()) errors += l.find("gone") != std::string::npos;
    // Exactly one log line shows that the throwing step was not run again on later frames.
    EXPECT_EQ(errors, 1u);
}

TEST_F(CallFuncTest, CallbackThatStopsTheNodesActionsEndsTheRestOfItsSequence) {
    node_->run_action(
        Sequence::create(push("a"), CallFunc::create([](Node* n) { n->stop_all_actions(); }), push("b")).get());
    node_->run_action(Sequence::create(DelayTime::create(0.5), push("other")).get());
    // A full second, so "other" would have been recorded at 0.5 s had its sequence survived the
    // stop.
    step_frames(60);
    EXPECT_EQ(calls_, (std::vector<std::string>{"a"}));
}

TEST_F(CallFuncTest, EmptyFunctionDoesNothing) {
    node_->run_action(Sequence::create(CallFunc::create(std::function<void()>()), push("after")).get());
    step_frames(1);
    EXPECT_EQ(calls_, (std::vector<std::string>{"after"}));
}
