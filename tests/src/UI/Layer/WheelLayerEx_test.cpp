/*
 * Checks the prize wheel twice over: the static angle functions against the prize table across
 * many draws, and the whole screen driven by taps and stepped frames. The fixture seeds the shared
 * random generator, opens the wheel through the LayerManager at a chosen time and spins it by
 * tapping its button. Spin count and jewels live in the profile, so a wheel opened later the same
 * day carries on from them. Table rows count from 1 while index_of counts sectors from 0, hence
 * the row - 1 in the comparisons.
 */
#include "UI/Layer/WheelLayerEx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "UI/Layer/SpecialGiftLayer.h"
#include "core/LayerManager.h"
#include "core/ProcessRandom.h"
#include "core/TableOdds.h"
#include "core/Wheel_Reward_Data.h"
#include "support/RewardScreenTest.h"

namespace {

class WheelLayerExTest : public testenv::RewardScreenTest {
protected:
    void SetUp() override {
        RewardScreenTest::SetUp();
        // The statistics test allows for chance only up to a 99% bound, so the generator starts
        // from a fixed seed.
        ProcessRandom::seed(5);
    }
    engine::Ptr<WheelLayerEx> open(int64_t at) {
        auto w = WheelLayerEx::create(at);
        LayerManager::getInstance().add_layer_to_scene(w.get());
        step_frames(30);
        return w;
    }
    void spin(WheelLayerEx* w) {
        tap(w->widget("node/image_dia/image_dia_1/button_rotate"));
        ASSERT_TRUE(step_until([w] { return !w->spinning(); }, 1500));
        step_frames(60);
    }
    static engine::Value prize(int row) { return Wheel_Reward_Data::getInstance().get_wheel_reward_info_vector().get(row); }
    double jewels_won(int row) { return prize(row).get("item_id") == engine::Value("item_03") ? prize(row).get("num").to_number() : 0; }
    const int64_t now = 1'800'000'000;
};

TEST_F(WheelLayerExTest, OverTenThousandSpinsThePrizesFollowTheTableAndEveryRestLiesInItsSector) {
    const engine::Value& table = Wheel_Reward_Data::getInstance().get_wheel_reward_info_vector();
    auto& random = ProcessRandom::generator();
    constexpr int kSpins = 10000;
    std::vector<int> counts(9, 0);
    double previous = 0;
    for (int s = 0; s < kSpins; ++s) {
        const int row = TableOdds::draw(table);
        ASSERT_GE(row, 1);
        ++counts[row];
        const double u = random.next_double();
        // Each pass adds one more full turn to the stop, so rest can exceed previous even when the
        // drawn row lies earlier on the wheel.
        const double stop = WheelLayerEx::target_angle(row, u) + 360.0 * (5 + s);
        const double rest = WheelLayerEx::rest_angle(stop);
        ASSERT_EQ(WheelLayerEx::index_of(rest), row - 1) << "row " << row << " u " << u;
        ASSERT_GT(WheelLayerEx::overload_of(rest), 0) << "never on a peg";
        ASSERT_GT(rest, previous);
        previous = rest;
    }
    double before = 0;
    for (int row = 1; row <= 8; ++row) {
        // odds is a running sum, so a row's own chance is the step up from the row above.
        const double sum = table.get(row).get("odds").to_number();
        const double p = sum - before;
        before = sum;
        // 2.576 standard deviations either way span 99% of a normal distribution. A chance of 0.1
        // gives a mean of 1000 and a bound of 2.576 * 30, about 77, so 923 to 1077 hits pass.
        const double mean = kSpins * p, bound = 2.576 * std::sqrt(kSpins * p * (1 - p));
        EXPECT_NEAR(counts[row], mean, bound) << "row " << row;
    }
}

TEST_F(WheelLayerExTest, TheRollBackTakesAStopJustPastAPegBackOverIt) {
    struct Case { double overload; double back; };
    // The turn back exceeds the overload, so the wheel ends before the peg: 5.5 degrees past it
    // turns back 8 and ends 2.5 short. Exactly on a peg it still moves 5/11 of a degree, and at
    // 11.5 it stays put.
    for (const Case& c : {Case{0, 5.0 / 11}, Case{5.5, 8}, Case{11, 16}, Case{11.5, 0}, Case{30, 0}}) {
        EXPECT_NEAR(WheelLayerEx::roll_back_degrees(c.overload), c.back, 1e-9) << c.overload;
    }
    EXPECT_EQ(WheelLayerEx::index_of(360), 7);
    EXPECT_DOUBLE_EQ(WheelLayerEx::overload_of(360), 25);
}

TEST_F(WheelLayerExTest, OneFreeSpinThenTwoForJewelsThenTheButtonIsDisabled) {
    // Two paid spins cost 2 * 25, so 50 jewels suffice even if no prize pays any.
    p.init_player_jewel(50);
    int badge = 0;
    auto w = open(now);
    w->set_luck_free_callback([&badge] { ++badge; });
    EXPECT_EQ(w->button_mode(), WheelLayerEx::FREE);
    double jewels = 50;
    for (int s = 1; s <= 3; ++s) {
        spin(w.get());
        jewels += (s == 1 ? 0 : -25) + jewels_won(w->last_prize());
        EXPECT_EQ(p.get_player_jewel(), jewels) << "spin " << s;
        EXPECT_EQ(WheelLayerEx::index_of(w->wheel_rotation()), w->last_prize() - 1) << "spin " << s;
        EXPECT_EQ(p.get_num_wheel(), s);
        EXPECT_EQ(w->button_mode(), s < 3 ? WheelLayerEx::PAY : WheelLayerEx::DISABLE) << s;
    }
    EXPECT_EQ(badge, 1);
    EXPECT_EQ(text_of(w->root(), "text_price"), "25");
    EXPECT_TRUE(w->widget("node/image_dia/image_dia_1/image_lib")->visible());
    tap(w->widget("node/image_dia/image_dia_1/button_rotate"));
    step_frames(10);
    EXPECT_FALSE(w->spinning());
    EXPECT_EQ(p.get_num_wheel(), 3);
    EXPECT_EQ(p.get_player_daily_task_finish_count_by_id("task_05"), 3);
    w->close_self();
    step_frames(60);

    // An hour later the day's three spins are still used up; 86400 seconds is a full day, so the
    // count has started afresh.
    EXPECT_EQ(open(now + 3600)->button_mode(), WheelLayerEx::DISABLE);
    EXPECT_EQ(open(now + 86400)->button_mode(), WheelLayerEx::FREE);
}

TEST_F(WheelLayerExTest, TheLightsChaseWhileWaitingRunWithTheTurnAndFlashOnceItHasStopped) {
    auto w = open(now);
    const WheelLights& lights = w->lights();
    auto lit = [&lights] {
        int n = 0;
        for (int k = 1; k <= WheelLights::light_number; ++k) n += lights.light(k).on;
        return n;
    };
    EXPECT_EQ(lights.mode(), WheelLights::IDLE);
    tap(w->widget("node/image_dia/image_dia_1/button_rotate"));
    step_frames(120);
    ASSERT_TRUE(w->spinning());
    EXPECT_EQ(lights.mode(), WheelLights::FOLLOW);
    EXPECT_EQ(lit(), 2);
    ASSERT_TRUE(step_until([&w] { return !w->spinning(); }, 1500));
    EXPECT_EQ(lights.mode(), WheelLights::HIT);
    step_frames(30);
    EXPECT_EQ(lit(), 24);
    // Fifteen seconds at 60 frames each outlast the flashing.
    step_frames(15 * 60);
    EXPECT_EQ(lights.mode(), WheelLights::IDLE);
}

TEST_F(WheelLayerExTest, ShortOfJewelsTheToastShowsAndNothingIsCounted) {
    p.init_player_jewel(24);
    p.set_today_is_wheel(true);
    p.set_num_wheel(1);
    // The saved day and date match the day of now; otherwise the count would start afresh and the
    // button would offer a free spin.
    p.set_last_wheel_day(15);
    p.set_reset_date("last_wheel_day", 20270115);
    auto w = open(now);
    ASSERT_EQ(w->button_mode(), WheelLayerEx::PAY);
    tap(w->widget("node/image_dia/image_dia_1/button_rotate"));
    step_frames(5);
    EXPECT_FALSE(w->spinning());
    EXPECT_EQ(p.get_num_wheel(), 1);
    EXPECT_EQ(p.get_player_jewel(), 24);
    // The jewel offer opens under the shortage's toast.
    EXPECT_EQ(LayerManager::getInstance().get_top_layer_name(), "WarningLayer");
    const auto stack = LayerManager::getInstance().layers();
    EXPECT_TRUE(std::any_of(stack.begin(), stack.end(), [](engine::Node* l) { return dynamic_cast<SpecialGiftLayer*>(l) != nullptr; }));
}

TEST_F(WheelLayerExTest, TheBackKeyDuringASpinKeepsThePrize) {
    p.set_player_gold(0);
    auto w = open(now);
    tap(w->widget("node/image_dia/image_dia_1/button_rotate"));
    step_frames(30);
    ASSERT_TRUE(w->spinning());
    // The row is fixed before the wheel stops, so last_prize can be read while it still moves.
    const int row = w->last_prize();
    back_key();
    step_frames(120);
    EXPECT_FALSE(LayerManager::getInstance().contains(w.get()));
    EXPECT_EQ(p.get_today_is_wheel(), true);
    if (prize(row).get("item_id") == engine::Value("item_02")) {
        EXPECT_EQ(p.get_player_gold(), 6000);
    }
}

}  // namespace
