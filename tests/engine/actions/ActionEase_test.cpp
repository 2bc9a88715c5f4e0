#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ActionFixture.h"

using namespace engine;

namespace {
struct Wrapper {
    const char* name;
    std::function<Ptr<ActionEase>(Ptr<FiniteTimeAction>)> wrap;
};

std::vector<Wrapper> wrappers() {
    using A = Ptr<FiniteTimeAction>;
    return {
        {"EaseIn", [](A a) { return Ptr<ActionEase>(EaseIn::create(a, 2)); }},
        {"EaseOut", [](A a) { return Ptr<ActionEase>(EaseOut::create(a, 2)); }},
        {"EaseInOut", [](A a) { return Ptr<ActionEase>(EaseInOut::create(a, 2)); }},
        {"EaseSineIn", [](A a) { return Ptr<ActionEase>(EaseSineIn::create(a)); }},
        {"EaseSineOut", [](A a) { return Ptr<ActionEase>(EaseSineOut::create(a)); }},
        {"EaseSineInOut", [](A a) { return Ptr<ActionEase>(EaseSineInOut::create(a)); }},
        {"EaseExponentialIn", [](A a) { return Ptr<ActionEase>(EaseExponentialIn::create(a)); }},
        {"EaseExponentialOut", [](A a) { return Ptr<ActionEase>(EaseExponentialOut::create(a)); }},
        {"EaseExponentialInOut", [](A a) { return Ptr<ActionEase>(EaseExponentialInOut::create(a)); }},
        {"EaseBackIn", [](A a) { return Ptr<ActionEase>(EaseBackIn::create(a)); }},
        {"EaseBackOut", [](A a) { return Ptr<ActionEase>(EaseBackOut::create(a)); }},
        {"EaseBackInOut", [](A a) { return Ptr<ActionEase>(EaseBackInOut::create(a)); }},
        {"EaseBounceIn", [](A a) { return Ptr<ActionEase>(EaseBounceIn::create(a)); }},
        {"EaseBounceOut", [](A a) { return Ptr<ActionEase>(EaseBounceOut::create(a)); }},
        {"EaseBounceInOut", [](A a) { return Ptr<ActionEase>(EaseBounceInOut::create(a)); }},
        {"EaseElasticIn", [](A a) { return Ptr<ActionEase>(EaseElasticIn::create(a)); }},
        {"EaseElasticOut", [](A a) { return Ptr<ActionEase>(EaseElasticOut::create(a, 0.3)); }},
        {"EaseElasticInOut", [](A a) { return Ptr<ActionEase>(EaseElasticInOut::create(a)); }},
    };
}
}  // namespace

class ActionEaseTest : public ActionTest {};

TEST_F(ActionEaseTest, EveryEasingKeepsTheDurationAndTheEndAndFollowsItsCurve) {
    for (const Wrapper& w : wrappers()) {
        SCOPED_TRACE(w.name);
        auto node = Node::create();
        node->set_position(0, 0);
        scene_->add_child(node.get());
        auto eased = w.wrap(MoveTo::create(0.5, {100, 0}));
        EXPECT_DOUBLE_EQ(eased->duration(), 0.5);
        node->run_action(eased.get());
        step_frames(6);
        EXPECT_NEAR(node->position().x, 100 * eased->ease(0.2), 1e-9);
        step_frames(23);
        EXPECT_TRUE(running(*node));
        step_frames(1);
        EXPECT_FALSE(running(*node));
        EXPECT_EQ(node->position(), Vec2(100, 0));
        node->remove_from_parent();
    }
}

TEST_F(ActionEaseTest, CloneKeepsTheCurveAndItsParameter) {
    for (const Wrapper& w : wrappers()) {
        SCOPED_TRACE(w.name);
        auto eased = w.wrap(MoveTo::create(0.5, {100, 0}));
        Ptr<ActionEase> copy = eased->clone();
        EXPECT_NE(copy->inner().get(), eased->inner().get());
        for (double t : {0.1, 0.3, 0.7}) EXPECT_EQ(copy->ease(t), eased->ease(t));
    }
    EXPECT_NE(EaseIn::create(DelayTime::create(1), 3)->clone()->ease(0.5),
              EaseIn::create(DelayTime::create(1), 2)->ease(0.5));
}

TEST_F(ActionEaseTest, EasedSequenceRunsAllItsStepsAndEndsOnTime) {
    node_->set_position(0, 0);
    int frame_of_call = -1;
    auto seq = Sequence::create(MoveTo::create(0.25, {50, 0}),
                                CallFunc::create([&] { frame_of_call = int(Director::instance().frames()); }),
                                MoveTo::create(0.25, {50, 50}));
    node_->run_action(EaseSineIn::create(seq).get());
    step_frames(15);
    EXPECT_LT(node_->position().x, 50);  // slow start: a quarter of the time is less than half the way
    step_frames(15);
    EXPECT_EQ(node_->position(), Vec2(50, 50));
    EXPECT_GT(frame_of_call, 14);
    EXPECT_FALSE(running(*node_));
}

TEST_F(ActionEaseTest, OvershootingEasingOfASequenceStillEndsOnItsLastStep) {
    node_->set_position(0, 0);
    node_->run_action(
        EaseElasticOut::create(Sequence::create(MoveBy::create(0.25, {0, 0}), MoveTo::create(0.25, {100, 0}))).get());
    double peak = 0;
    for (int i = 0; i < 30; ++i) {
        step_frames(1);
        peak = std::max(peak, node_->position().x);
    }
    EXPECT_GT(peak, 100);
    EXPECT_EQ(node_->position(), Vec2(100, 0));
}

TEST_F(ActionEaseTest, NullInnerIsRefused) { EXPECT_THROW(EaseSineIn::create(nullptr), std::invalid_argument); }
