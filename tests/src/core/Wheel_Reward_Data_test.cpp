/*
 * Checks that the prize accessors turn the odds of their rows into running sums, and that a draw
 * between 0 and 1 picks a row by them. The rows are rewritten in place, so the sums show in the
 * loaded table too, and summing must happen only once.
 */
#include "core/Wheel_Reward_Data.h"

#include <gtest/gtest.h>

#include "core/ConfigTable.h"
#include "core/LuckyGift_Data.h"
#include "core/TableOdds.h"
#include "support/TestEnv.h"

using engine::Value;

namespace {

using OddsAccessorTest = testenv::EngineTest;

TEST_F(OddsAccessorTest, OddsAreSummedOnceHoweverOftenTheAccessorIsAskedFor) {
    Value prizes = Wheel_Reward_Data::getInstance().get_wheel_reward_info_vector();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(&Wheel_Reward_Data::getInstance(), &Wheel_Reward_Data::getInstance());
    EXPECT_EQ(prizes, ConfigTable::load("script/wheel_reward_info"));
    const double sums[] = {0.01, 0.32, 0.42, 0.52, 0.62, 0.67, 0.83, 1.0};
    for (int i = 1; i <= 8; ++i) EXPECT_NEAR(prizes[i]["odds"].as_number(), sums[i - 1], 1e-12) << "row " << i;
    // Exact, not merely near: a last sum below 1 could leave a draw such as 0.9999999999 without a
    // row.
    EXPECT_EQ(prizes[8]["odds"].as_number(), 1.0);
}

TEST_F(OddsAccessorTest, WheelDrawBoundaries) {
    Value prizes = Wheel_Reward_Data::getInstance().get_wheel_reward_info_vector();
    // The first row whose sum is not below the draw wins, so a draw equal to a sum stays in that
    // row: 0.32 gives row 2, 0.3200001 gives row 3.
    const std::pair<double, int> cases[] = {{0.0, 1}, {0.01, 1}, {0.0100001, 2}, {0.32, 2}, {0.3200001, 3},
                                            {0.83, 7}, {0.9999999999, 8}};
    for (auto [u, row] : cases) EXPECT_EQ(TableOdds::pick(prizes, u), row) << "u = " << u;
}

TEST_F(OddsAccessorTest, LuckyGiftSumsEndAtOneAndHalfDrawsASuperValuePrize) {
    Value prizes = LuckyGift_Data::getInstance().get_luckygift_info_vector();
    EXPECT_EQ(prizes[9]["odds"].as_number(), 1.0);
    int row = TableOdds::pick(prizes, 0.5);
    EXPECT_EQ(row, 7);
    EXPECT_EQ(prizes[row]["item_num"].as_int(), 30000);
    EXPECT_EQ(TableOdds::pick(prizes, 0.06), 1);
    EXPECT_EQ(TableOdds::pick(prizes, 0.0600001), 2);
}

TEST_F(OddsAccessorTest, AccessorOverAFixtureRewritesItsList) {
    // Odds of 0.25, 0.25 and 0.5 become 0.25, 0.5 and 1.0 in the caller's own list.
    Value list = Value::list({Value::record({{"odds", 0.25}}), Value::record({{"odds", 0.25}}),
                              Value::record({{"odds", 0.5}})});
    Wheel_Reward_Data wheel(list);
    EXPECT_EQ(wheel.get_wheel_reward_info_vector(), list);
    EXPECT_EQ(list[2]["odds"].as_number(), 0.5);
    EXPECT_EQ(list[3]["odds"].as_number(), 1.0);
}

}  // namespace
