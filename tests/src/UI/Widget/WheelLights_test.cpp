/*
 * Drives a ring of 48 lights by hand through its modes and checks which lights are on and which
 * animation each one plays. The tests pass update() a time step and a wheel angle directly, so
 * thresholds in seconds or degrees can be approached from just below and then crossed. A mode is
 * set first with change_light_mode(), which also takes the current angle, and the updates that
 * follow move the pattern on from there. Expected patterns are built as sets of light numbers,
 * counted from 1.
 */
#include "UI/Widget/WheelLights.h"

#include <gtest/gtest.h>

#include <set>

#include "support/UiTest.h"

namespace {

class WheelLightsTest : public testenv::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        frame = engine::Node::create();
        scene->add_child(frame.get());
        lights = std::make_unique<WheelLights>(frame.get());
    }
    std::set<int> lit() const {
        std::set<int> out;
        for (int k = 1; k <= WheelLights::light_number; ++k)
            if (lights->light(k).on) out.insert(k);
        return out;
    }
    std::string playing(int k) const { return lights->light(k).glow->current_animation(0); }
    // Lights first, first + stride, ... (1..48).
    static std::set<int> every(int first, int stride) {
        std::set<int> out;
        for (int k = first; k <= WheelLights::light_number; k += stride) out.insert(k);
        return out;
    }
    // Numbers start at 1, so the ring arithmetic is done from 0: light 48 moved by 1 gives (47 +
    // 1) % 48 + 1 = 1. The % operator keeps the sign, so a negative shift must not take k - 1 + by
    // below zero; the lowest light moved back here is 3.
    static std::set<int> shifted(const std::set<int>& lights, int by) {
        std::set<int> out;
        for (int k : lights) out.insert((k - 1 + by) % WheelLights::light_number + 1);
        return out;
    }
    engine::Ptr<engine::Node> frame;
    std::unique_ptr<WheelLights> lights;
};

TEST_F(WheelLightsTest, FortyEightLightsStandRoundTheFrameAndFlashOnceAtTheStart) {
    struct Case { int k; double x, y; };
    // Light k stands at k * 7.5 degrees on a circle of radius 385 round (456, 458): light 12 is at
    // 90 degrees, the top, and light 48 at 360, the right-hand end.
    for (const Case& c : {Case{12, 456, 843}, Case{24, 71, 458}, Case{36, 456, 73}, Case{48, 841, 458}}) {
        const WheelLights::Light& l = lights->light(c.k);
        EXPECT_NEAR(l.glow->position().x, c.x, 1e-9) << c.k;
        EXPECT_NEAR(l.glow->position().y, c.y, 1e-9) << c.k;
        EXPECT_NEAR(l.bulb->position().x, c.x, 1e-9) << c.k;
        EXPECT_NEAR(l.bulb->position().y, c.y, 1e-9) << c.k;
    }
    for (int k = 1; k <= WheelLights::light_number; ++k) {
        const WheelLights::Light& l = lights->light(k);
        ASSERT_EQ(l.glow->parent(), frame.get());
        EXPECT_EQ(l.glow->local_z_order(), 2);
        EXPECT_EQ(l.bulb->local_z_order(), 2);
        EXPECT_DOUBLE_EQ(l.glow->scale_x(), 0.8);
        EXPECT_EQ(playing(k), "quick_yellow");
        EXPECT_FALSE(l.on);
    }
    EXPECT_NEAR(WheelLights::light_position(1).x, 456 + 385 * std::cos(7.5 * M_PI / 180), 1e-9);
}

TEST_F(WheelLightsTest, WaitingEveryThirdLightIsLitAndTheChaseMovesOnEveryPointEightSeconds) {
    lights->change_light_mode(WheelLights::IDLE, 360);
    lights->update(0.79, 360);
    EXPECT_TRUE(lit().empty());
    // The steps add up, 0.79 + 0.02 = 0.81, so this update is the one that crosses 0.8 seconds.
    lights->update(0.02, 360);
    const std::set<int> first = every(3, 3);
    EXPECT_EQ(lit(), first);
    for (int k : first) EXPECT_EQ(playing(k), "blue") << k;
    for (int k : shifted(first, -1)) EXPECT_EQ(playing(k), "quick_yellow") << k;

    lights->update(0.8, 360);
    // Lights 3, 6 ... 48 hand over to 4, 7 ... 46 and 1, as light 48 wraps round. The colour
    // changes with the step, and a light going out flashes in the colour it was lit in, hence
    // quick_blue for the old ones.
    EXPECT_EQ(lit(), shifted(first, 1));
    for (int k : shifted(first, 1)) EXPECT_EQ(playing(k), "yellow") << k;
    for (int k : first) EXPECT_EQ(playing(k), "quick_blue") << k;
}

TEST_F(WheelLightsTest, TurningTwoOppositeLightsRunAPlaceForEverySevenAndAHalfDegrees) {
    lights->change_light_mode(WheelLights::FOLLOW, 360);
    double r = 360;
    // The last angle passed is 366, six degrees from the start and still short of one place of 360
    // / 48 = 7.5 degrees.
    for (; r < 367; r += 1) lights->update(1.0 / 60, r);
    EXPECT_TRUE(lit().empty());
    lights->update(1.0 / 60, 368);
    // At 368 the turn is 8 degrees, one place. The two lights are 24 numbers apart, half the ring.
    EXPECT_EQ(lit(), (std::set<int>{3, 27}));
    EXPECT_EQ(playing(3), "yellow");
    EXPECT_EQ(playing(2), "slow_yellow");
    // A whole turn in one frame moves them 48 places, round to where they were.
    lights->update(1.0 / 60, 368 + 360);
    EXPECT_EQ(lit(), (std::set<int>{3, 27}));
    // Rolling back lights nothing new.
    lights->update(1.0 / 60, 700);
    EXPECT_EQ(lit(), (std::set<int>{3, 27}));
}

TEST_F(WheelLightsTest, AfterTheStopHalfTheLightsFlashQuicklyForFifteenSecondsThenTheChaseReturns) {
    lights->change_light_mode(WheelLights::HIT, 400);
    lights->update(0.21, 400);
    EXPECT_EQ(lit(), every(1, 2));
    lights->update(0.2, 400);
    EXPECT_EQ(lit(), every(2, 2));
    // 0.21 + 0.2 + 145 * 0.1 = 14.91 seconds, so the mode must still hold here and the next 0.1
    // takes it past 15.
    for (int i = 0; i < 145; ++i) lights->update(0.1, 400);  // 14.91 s
    ASSERT_EQ(lights->mode(), WheelLights::HIT);
    const std::set<int> before = lit();
    for (int k : before) EXPECT_TRUE(playing(k) == "yellow" || playing(k) == "blue") << k;
    lights->update(0.1, 400);
    EXPECT_EQ(lights->mode(), WheelLights::IDLE);
    // rfind with position 0 can match only at the start of the name, so this is a prefix test.
    for (int k : before) EXPECT_EQ(playing(k).rfind("normal_", 0), 0u) << "light " << k << " plays " << playing(k);
}

TEST_F(WheelLightsTest, EndingPutsOutEveryLitLightInItsColourAndNothingMovesAfter) {
    lights->change_light_mode(WheelLights::IDLE, 360);
    lights->update(0.81, 360);
    const std::set<int> on = lit();
    lights->change_light_mode(WheelLights::TERMINATE, 360);
    for (int k : on) EXPECT_EQ(playing(k), "normal_" + lights->light(k).color) << k;
    // Five seconds and a full turn at once would move either the timed chase or the one that
    // follows the wheel.
    lights->update(5, 720);
    for (int k : on) EXPECT_EQ(playing(k), "normal_" + lights->light(k).color) << k;
}

}  // namespace
