/*
 * Checks the task rows as Daily_Task_Data prepares them for drawing. In the lists that are drawn
 * from, the odds of an entry hold the sum of all odds up to it, and TableOdds::pick finds the
 * entry for a number u against these sums. The names of targets and the display order of the
 * achievements are checked as well.
 */
#include "core/Daily_Task_Data.h"

#include <gtest/gtest.h>

#include "core/Achv_Data.h"
#include "core/TableOdds.h"
#include "support/TestEnv.h"

using engine::Value;

namespace {

using DailyTaskDataTest = testenv::EngineTest;

TEST_F(DailyTaskDataTest, DrawnListsHoldRunningSums) {
    Daily_Task_Data& tasks = Daily_Task_Data::getInstance();
    EXPECT_EQ(&tasks, &Daily_Task_Data::getInstance());
    Value rewards = tasks.get_daily_task_info_by_id("task_01")["reward_info"];
    // Eight fractions added as doubles end a little above 1. Forming the sums a second time, on a
    // later getInstance, would give a larger number.
    EXPECT_EQ(rewards[8]["odds"].as_number(), 1.0000000000000002);
    const std::pair<const char*, double> last[] = {{"task_03", 1.0}, {"task_04", 1.0}, {"task_12", 1.0}};
    for (auto [task, sum] : last) {
        Value targets = tasks.get_daily_task_info_by_id(task)["target_type_info"];
        EXPECT_NEAR(targets[targets.len()]["odds"].as_number(), sum, 1e-12) << task;
    }
    // The second entry holds the first two odds added together, 0.325, and not its own share.
    EXPECT_NEAR(tasks.get_daily_task_info_by_id("task_12")["target_type_info"][2]["odds"].as_number(), 0.325,
                1e-12);
    // Single rewards are records and stay as they are.
    EXPECT_EQ(tasks.get_daily_task_info_by_id("task_02")["reward_info"]["item_num"].as_int(), 1);
    EXPECT_TRUE(tasks.get_daily_task_info_by_id("task_02")["reward_info"]["odds"].is_nil());
}

TEST_F(DailyTaskDataTest, TaskOneRewardDrawBoundaries) {
    Value rewards = Daily_Task_Data::getInstance().get_daily_task_info_by_id("task_01")["reward_info"];
    // 0.55 still falls to entry 2 and 0.56 to entry 3. The last u is the largest double below 1
    // and must still find the last entry.
    const std::pair<double, int> cases[] = {{0.15, 1}, {0.55, 2}, {0.56, 3}, {0.9999999999999999, 8}};
    for (auto [u, entry] : cases) EXPECT_EQ(TableOdds::pick(rewards, u), entry) << "u = " << u;
    EXPECT_EQ(rewards[2]["item_num"].as_int(), 3666);
}

TEST_F(DailyTaskDataTest, TargetNames) {
    Daily_Task_Data& tasks = Daily_Task_Data::getInstance();
    struct Case {
        const char* task;
        const char* type;
        // Empty when the task has no name for that type, as with red in task_02. A target may also
        // be a role: role_101 gives Tamo.
        std::optional<std::string> name;
    } cases[] = {{"task_04", "ten", "十字"},        {"task_03", "white", std::nullopt},
                 {"task_03", "pink", "粉色"},       {"task_12", "role_101", "Tamo"},
                 {"task_02", "red", std::nullopt}, {"task_99", "red", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(tasks.get_target_name_by_id_and_target_type(c.task, c.type), c.name);
}

TEST_F(DailyTaskDataTest, AchievementsKeepTheirDisplayOrder) {
    Achv_Data& achv = Achv_Data::getInstance();
    // Not the order of the ids: a sort by achv_id would move achv_07 from second to seventh place.
    const char* order[] = {"achv_01", "achv_07", "achv_06", "achv_04", "achv_10",
                           "achv_03", "achv_05", "achv_08", "achv_02", "achv_09"};
    Value rows = achv.get_achv_info_vector();
    ASSERT_EQ(rows.len(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(rows[i + 1]["achv_id"].as_string(), order[i]);
        EXPECT_EQ(achv.get_achv_info_vector_by_id(order[i]), rows[i + 1]);
        EXPECT_EQ(rows[i + 1]["stage_info_vector"].len(), 5);
    }
    EXPECT_TRUE(achv.get_achv_info_vector_by_id("achv_11").is_nil());
}

}  // namespace
