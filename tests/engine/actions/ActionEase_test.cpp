/*
 * Runs eased actions frame by frame in a live scene and checks that easing changes the progress an
 * inner action sees, but not its duration or its final value. A table pairs each easing name with
 * a function that wraps a given inner action, and two tests walk that table for timing and
 * cloning. The others ease whole sequences, where curved progress has to be shared out among the
 * steps, and check that null arguments are refused. Frames last 1/60 s, so a half-second action
 * takes 30 of them.
 */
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
    namespace c = ease_curve;
    // The curve is captured by value because the returned wrapper is called long after this
    // function has ended.
    auto with = [](ActionEase::Curve curve) { return [curve](A a) { return ActionEase::create(a, curve); }; };
    return {
        {"rate_in", with([](double t) { return c::rate_in(t, 2); })},
        {"rate_out", with([](double t) { return c::rate_out(t, 2); })},
        {"rate_in_out", with([](double t) { return c::rate_in_out(t, 2); })},
        {"sine_in", with(c::sine_in)},
        {"sine_out", with(c::sine_out)},
        {"sine_in_out", with(c::sine_in_out)},
        {"exponential_in", with(c::exponential_in)},
        {"exponential_out", with(c::exponential_out)},
        {"exponential_in_out", with(c::exponential_in_out)},
        {"back_in", with(c::back_in)},
        {"back_out", with(c::back_out)},
        {"back_in_out", with(c::back_in_out)},
        {"bounce_in", with(c::bounce_in)},
        {"bounce_out", with(c::bounce_out)},
        {"bounce_in_out", with(c::bounce_in_out)},
        {"elastic_in", with([](double t) { return c::elastic_in(t, 0.3); })},
        {"elastic_out", with([](double t) { return c::elastic_out(t, 0.3); })},
        {"elastic_in_out", with([](double t) { return c::elastic_in_out(t, 0.3); })},
    };
}

Ptr<ActionEase> rate_in(Ptr<FiniteTimeAction> a, double rate) {
    return ActionEase::create(std::move(a), [rate](double t) { return ease_curve::rate_in(t, rate); });
}
Ptr<ActionEase> elastic_out(Ptr<FiniteTimeAction> a) {
    return ActionEase::create(std::move(a), [](double t) { return ease_curve::elastic_out(t, 0.3); });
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
        // Six frames are 0.1 s of 0.5 s, so the curve is asked at 0.2. The move must use its value
        // unclamped: back_in is below zero there and puts the node left of its start.
        EXPECT_NEAR(node->position().x, 100 * eased->ease(0.2), 1e-9);
        // 6 + 23 = 29 frames, one short of the end; the next step must finish the action, landing
        // exactly on the target.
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
        // The inner action has to be cloned too, or two running copies would share one target and
        // progress.
        EXPECT_NE(copy->inner().get(), eased->inner().get());
        for (double t : {0.1, 0.3, 0.7}) EXPECT_EQ(copy->ease(t), eased->ease(t));
    }
    // Rate 3 gives 0.125 at 0.5 and rate 2 gives 0.25, so a clone that fell back to another rate
    // would show.
    EXPECT_NE(rate_in(DelayTime::create(1), 3)->clone()->ease(0.5), rate_in(DelayTime::create(1), 2)->ease(0.5));
}

TEST_F(ActionEaseTest, EasedSequenceRunsAllItsStepsAndEndsOnTime) {
    node_->set_position(0, 0);
    int frame_of_call = -1;
    auto seq = Sequence::create(MoveTo::create(0.25, {50, 0}),
                                CallFunc::create([&] { frame_of_call = int(Director::instance().frames()); }),
                                MoveTo::create(0.25, {50, 50}));
    node_->run_action(ActionEase::create(seq, ease_curve::sine_in).get());
    step_frames(15);
    // The curve gives about 0.29 at half time, so the first move is some 59% done and x is near
    // 29.
    EXPECT_LT(node_->position().x, 50);  // slow start: a quarter of the time is less than half the way
    step_frames(15);
    EXPECT_EQ(node_->position(), Vec2(50, 50));
    EXPECT_GT(frame_of_call, 14);
    EXPECT_FALSE(running(*node_));
}

TEST_F(ActionEaseTest, OvershootingEasingOfASequenceStillEndsOnItsLastStep) {
    node_->set_position(0, 0);
    node_->run_action(
        elastic_out(Sequence::create(MoveBy::create(0.25, {0, 0}), MoveTo::create(0.25, {100, 0}))).get());
    double peak = 0;
    for (int i = 0; i < 30; ++i) {
        step_frames(1);
        peak = std::max(peak, node_->position().x);
    }
    EXPECT_GT(peak, 100);
    EXPECT_EQ(node_->position(), Vec2(100, 0));
}

TEST_F(ActionEaseTest, NullInnerOrCurveIsRefused) {
    EXPECT_THROW(ActionEase::create(nullptr, ease_curve::sine_in), std::invalid_argument);
    EXPECT_THROW(ActionEase::create(DelayTime::create(1), nullptr), std::invalid_argument);
}
