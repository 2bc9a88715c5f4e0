/*
 * Checks how daily tasks are rolled for a day and how play is counted towards tasks and
 * achievements. check_day compares the server time with the last day kept in the player's record
 * and, when the date has moved on, offers new tasks and clears the counts. Reports then arrive
 * through NotificationUtil or report_level_end and raise the finish counts held by Player. Drawing
 * uses the process generator, so tests that try several draws reseed it and set the last day to 0
 * to force a new roll.
 */
#include "core/TaskManager.h"

#include <gtest/gtest.h>

#include <set>

#include "GameEx/Foundations/Utils/SafeRequire.h"
#include "core/NotificationUtil.h"
#include "core/Player.h"
#include "core/ProcessRandom.h"
#include "support/ProfileTest.h"

using engine::Value;
using E = NotificationUtil::EventType;

namespace {

class TaskManagerTest : public testenv::ProfileTest {
protected:
    Player& p = Player::getInstance();
    TaskManager& tasks() { return TaskManager::getInstance(); }
    // Seconds of a UTC date at noon.
    static int64_t noon(int y, int m, int d) {
        // timegm reads the fields as UTC, whatever the machine's time zone. Years count from 1900
        // and months from 0, hence the two subtractions. Noon is twelve hours from either
        // midnight, so adding 600 or 3600 seconds stays on the same date.
        std::tm tm{};
        tm.tm_year = y - 1900;
        tm.tm_mon = m - 1;
        tm.tm_mday = d;
        tm.tm_hour = 12;
        return static_cast<int64_t>(timegm(&tm));
    }
    // Gives the ids of today's tasks in list order, which the test of the first four relies on.
    // The list is numbered from 1.
    std::vector<std::string> offered() {
        std::vector<std::string> ids;
        const Value& list = p.get_player_daily_task_info_vector();
        for (int64_t i = 1; i <= list.len(); ++i)
            if (list.get(i).get("is_choose").truthy()) ids.push_back(list.get(i).get("task_id").as_string());
        return ids;
    }
};

TEST_F(TaskManagerTest, TheFirstServerTimeRollsSixTasksWithTheFirstFour) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        ProcessRandom::seed(seed);
        // Day 0 makes the next check roll again. Without it the second seed would meet the same
        // date and change nothing.
        p.set_last_daily_task_day(0);
        tasks().check_day(noon(2027, 3, 1));
        std::vector<std::string> ids = offered();
        ASSERT_EQ(ids.size(), 6u);
        EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.begin() + 4),
                  (std::vector<std::string>{"task_01", "task_02", "task_03", "task_04"}));
        for (auto& id : ids) EXPECT_NE(id, "task_08");
        // The kept day is the day of the year: 31 + 28 + 1 = 60 for 1 March 2027.
        EXPECT_EQ(p.get_last_daily_task_day(), 60);
        // The player's table read as a module must show the same choice as the getters of Player.
        EXPECT_TRUE(SAFE_REQUIRE_WITH_ID("player_daily_task_data").get(1).get("is_choose").as_bool());
    }
}

TEST_F(TaskManagerTest, TheDayRollsWhenTheDateMovesOnAcrossYearsAndMonths) {
    struct Case {
        int64_t last, next;
        bool rolls;
    };
    // The day number alone cannot decide. From 31 December to 1 January it falls from 365 to 1 and
    // the day still rolls, while from 19 July back to 20 January it also falls and must not roll.
    for (Case c : {Case{noon(2026, 12, 31), noon(2027, 1, 1), true}, Case{noon(2027, 7, 19), noon(2027, 1, 20), false},
                   Case{noon(2027, 1, 20), noon(2027, 1, 20) + 3600, false},
                   Case{noon(2027, 2, 28), noon(2027, 3, 1), true}}) {
        p.set_last_daily_task_day(0);
        tasks().check_day(c.last);
        // The 7 is a marker: a roll clears it to 0, and otherwise it stays.
        p.set_player_daily_task_finish_count_by_id("task_02", 7);
        tasks().check_day(c.next);
        EXPECT_EQ(p.get_player_daily_task_finish_count_by_id("task_02") == 0, c.rolls) << c.last << " " << c.next;
    }
}

TEST_F(TaskManagerTest, ADayNumberWithoutItsDateDecidesByDifference) {
    // With no date kept beside it, 200 is only compared for being different. 20 January is day 20,
    // which is lower but not equal, so the day rolls and the full date, 2027 * 10000 + 1 * 100 +
    // 20, is kept from then on.
    p.set_last_daily_task_day(200);
    p.set_player_daily_task_finish_count_by_id("task_02", 7);
    tasks().check_day(noon(2027, 1, 20));
    EXPECT_EQ(p.get_player_daily_task_finish_count_by_id("task_02"), 0);
    EXPECT_EQ(p.get_reset_date("last_daily_task_day"), 20270120);
}

TEST_F(TaskManagerTest, TheSameDayAfterARestartChangesNothing) {
    tasks().check_day(noon(2027, 1, 20));
    p.set_player_daily_task_finish_count_by_id("task_02", 3);
    sign_in_again();
    tasks().check_day(noon(2027, 1, 20) + 600);
    EXPECT_EQ(p.get_player_daily_task_finish_count_by_id("task_02"), 3);
}

TEST_F(TaskManagerTest, TargetedReportsCountOnlyTodaysTarget) {
    tasks().check_day(noon(2027, 1, 20));
    Value record = p.get_player_daily_task_info_by_id("task_03");
    std::string target = record.get("target_type").as_string();
    // Any colour other than today's target will do, and the target itself depends on the draw.
    std::string other = target == "blue" ? "red" : "blue";
    clear_records();
    NotificationUtil::post_daily_task("task_03", 1, other);
    EXPECT_EQ(p.get_player_daily_task_finish_count_by_id("task_03"), 0);
    EXPECT_EQ(events(E::mission_image_mark_event), 1);
    NotificationUtil::post_daily_task("task_03", 2, target);
    EXPECT_EQ(p.get_player_daily_task_finish_count_by_id("task_03"), 2);
    // This task is never among the offered ones, yet a report without a target still counts for
    // it.
    NotificationUtil::post_daily_task("task_08", 1);
    EXPECT_EQ(p.get_player_daily_task_finish_count_by_id("task_08"), 1);
    NotificationUtil::post_daily_task("task_99", 1);
    // Each of the four posts raises the event, even the one with the wrong target and the one for
    // an unknown task.
    EXPECT_EQ(events(E::mission_image_mark_event), 4);
}

TEST_F(TaskManagerTest, TheLevelCountAchievementTakesTheReportedValue) {
    NotificationUtil::post_achv("achv_01", 15);
    NotificationUtil::post_achv("achv_01", 12);
    // A report to achv_01 replaces the count, so 12 stands after 15, neither the larger value nor
    // the sum. Reports to achv_04 are added up: 2 + 3 = 5.
    EXPECT_EQ(p.get_player_achv_finish_count_by_id("achv_01"), 12);
    NotificationUtil::post_achv("achv_04", 2);
    NotificationUtil::post_achv("achv_04", 3);
    EXPECT_EQ(p.get_player_achv_finish_count_by_id("achv_04"), 5);
    EXPECT_EQ(SAFE_REQUIRE_WITH_ID("player_achv_data").get(1).get("finish_count").as_number(), 12);
}

TEST_F(TaskManagerTest, ALevelsEndCountsTheWinTheLevelsPassedAndTheDrawnRole) {
    tasks().check_day(noon(2027, 1, 20));
    const std::string drawn = p.get_player_daily_task_info_by_id("task_12").get("target_type").as_string();
    ASSERT_EQ(drawn, p.get_player_cur_role_id());  // only the first role is unlocked
    struct Case { bool won; double task_02, task_12; };
    double won = 0, ended = 0;
    // The expected counts run on from row to row. task_02 grows with wins only, 1, 1, 2, while
    // task_12 grows with every ended level played as the drawn role, 1, 2, 3.
    for (const Case& c : {Case{true, 1, 1}, Case{false, 1, 2}, Case{true, 2, 3}}) {
        TaskManager::report_level_end(c.won);
        won += c.won;
        ++ended;
        EXPECT_EQ(p.get_player_daily_task_finish_count_by_id("task_02"), c.task_02) << won;
        EXPECT_EQ(p.get_player_daily_task_finish_count_by_id("task_12"), c.task_12) << ended;
    }
    // Another role than the drawn one does not count the role's task.
    p.set_player_role_unlock("role_201");
    p.set_player_cur_role_id("role_201");
    TaskManager::report_level_end(false);
    EXPECT_EQ(p.get_player_daily_task_finish_count_by_id("task_12"), 3);

    // The levels passed before this win go to the level achievement.
    for (const char* id : {"mission_001", "mission_002", "mission_003"}) p.set_player_mission_is_pass(id);
    TaskManager::report_level_end(true);
    // achv_01 takes the value last reported, so the earlier wins leave nothing behind and the
    // result is exactly the three missions passed.
    EXPECT_EQ(p.get_player_achv_finish_count_by_id("achv_01"), 3);
}

TEST_F(TaskManagerTest, ALockedDrawnRoleBecomesTheFirstRole) {
    std::set<std::string> targets;
    // Many seeds let the draw fall on locked roles too; each such draw must end as role_101, which
    // leaves a single entry in the set.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        ProcessRandom::seed(seed);
        p.set_last_daily_task_day(0);
        tasks().check_day(noon(2027, 1, 20));
        targets.insert(p.get_player_daily_task_info_by_id("task_12").get("target_type").as_string());
    }
    EXPECT_EQ(targets, std::set<std::string>{"role_101"});
}

TEST_F(TaskManagerTest, DrawsWithinOneSecondAreIndependent) {
    std::set<std::vector<int>> picks;
    // No reseeding here: the twenty calls follow each other at once, so a generator seeded from
    // the clock in seconds would repeat one pick. The two numbers come back in rising order
    // although the list given is not sorted.
    for (int i = 0; i < 20; ++i) picks.insert(TaskManager::selectNumber(2, {5, 6, 7, 11, 12, 9, 10}));
    EXPECT_GT(picks.size(), 1u);
    for (const auto& pick : picks) {
        ASSERT_EQ(pick.size(), 2u);
        EXPECT_LT(pick[0], pick[1]);
    }
}

}  // namespace
