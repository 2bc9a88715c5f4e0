/*
 * Checks the analytics reports by reading back the file they are written to. A call on the manager
 * becomes a line of JSON with the name of the call and its arguments, saved through a background
 * queue, so lines() waits for that queue before it reads. The tests cover the bucket labels, the
 * shape of the lines, the reports made on leaving a level, the off switch, a failed write and the
 * trimming of a file that has grown too large. Some tests write a settings file first and only
 * then send.
 */
#include "core/TalkingDataManager.h"

#include <gtest/gtest.h>

#include "UI/Layer/PauseLayer.h"
#include "core/LevelPlayer.h"
#include "core/NativeSettings.h"
#include "core/TalkingData.h"
#include "engine/base/Json.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SaveQueue.h"
#include "engine/platform/Worker.h"
#include "engine/scene/Director.h"
#include "support/FileSizeLimit.h"
#include "support/TestEnv.h"

using engine::Value;

namespace {

class AnalyticsTest : public testenv::EngineTest {
protected:
    static TalkingDataManager& td() { return TalkingDataManager::getInstance(); }
    // The argument is raw JSON for the talkingdata entry and replaces the whole settings file. The
    // assertion leaves only this helper when it fails, not the test that called it.
    void settings(const std::string& talkingdata) {
        ASSERT_TRUE(engine::FileUtils::write_file_atomic(data_dir_ + NativeSettings::kFileName,
                                                         "{\"talkingdata\": " + talkingdata + "}"));
    }
    std::string path() const { return data_dir_ + TalkingData::kFileName; }
    // Gives one Value per line that ends in a newline; a tail without one is left out. A line that
    // is not valid JSON becomes an empty Value, so a test can find it with is_table(). A missing
    // file gives an empty list.
    std::vector<Value> lines() const {
        std::vector<Value> out;
        engine::SaveQueue::wait(path());
        std::string text = engine::FileUtils::read_file(path()).value_or("");
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            out.push_back(engine::parse_json(text.substr(start, end - start)).value_or(Value()));
        return out;
    }
    // The running level n, its board touched or not.
    static LevelPlayer& level_at(int n, bool touched) {
        LevelPlayer& level = LevelPlayer::get();
        level.reset();
        level.set_current_level(n);
        level.set_handled_in_game(touched);
        return level;
    }
    // The label the last report gave to the level key.
    std::string last_label(const std::string& key) const { return lines().back().get("args").get(3).get(key).to_string(); }
};

TEST_F(AnalyticsTest, EachStatisticPicksTheLabelOfItsBucket) {
    struct Case {
        // A member pointer lets one loop drive five different statistics, with level 12
        // throughout, so the label is always looked up under the same level key.
        void (TalkingDataManager::*op)(int, double);
        double value;
        const char* label;
    };
    const Case cases[] = {
        {&TalkingDataManager::send_for_score, 10000, "0~10000"},
        {&TalkingDataManager::send_for_score, 10001, "10001~15000"},
        {&TalkingDataManager::send_for_score, 48500, "49001~50000"},
        {&TalkingDataManager::send_for_score, 60001, "60000以上"},
        {&TalkingDataManager::send_for_score, 10000001, "0~10"},
        {&TalkingDataManager::send_for_finish_time, 300, "271~300"},
        {&TalkingDataManager::send_for_finish_time, 301, "300以上"},
        {&TalkingDataManager::send_for_finish_time, 10001, "0~10"},
        {&TalkingDataManager::send_for_use_step, 50, "48~50"},
        {&TalkingDataManager::send_for_use_step, 51, "0"},
        {&TalkingDataManager::send_for_use_step, -3, "0~5"},
        {&TalkingDataManager::send_for_surplus_step, 0, "1~2"},
        {&TalkingDataManager::send_for_surplus_step, 101, "0"},
        {&TalkingDataManager::send_for_boss_blood_remain, 100, "0~100"},
        {&TalkingDataManager::send_for_boss_blood_remain, 101, "100~200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " " + c.label);
        (td().*c.op)(12, c.value);
        EXPECT_EQ(last_label("关卡12"), c.label);
    }
    // Shell counts are reported under one fixed key and not under a level. The upper bound belongs
    // to its bucket: 499 stays in the first, 500 opens the next.
    const std::pair<double, const char*> shells[] = {{499, "0~499"}, {500, "500~999"}, {10000000, "0"}};
    for (auto [n, label] : shells) {
        td().send_for_stats_conch_once_num(n);
        EXPECT_EQ(last_label("单次贝壳数"), label);
    }
}

TEST_F(AnalyticsTest, EveryReportIsOneJsonLineOfItsCall) {
    td().send("每关进入次数统计", Value::record({{"进入关卡id", 12}}));
    td().sendMissionInfo("begin", TalkingDataManager::level_key(12));
    td().send_level_failure(12, "步数不足");
    td().sendOnUse("item_301", 1);
    auto l = lines();
    // Four calls give five lines, because send_level_failure writes two: the reason as an event
    // under the level key, then a failed mission with the same reason.
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(engine::to_json(l[0].get("args")), R"(["","每关进入次数统计",{"进入关卡id":12}])");
    EXPECT_EQ(engine::to_json(l[1].get("args")), R"(["begin","关卡12",""])");
    EXPECT_EQ(engine::to_json(l[2].get("args")), R"(["","关卡失败原因",{"关卡12":"步数不足"}])");
    EXPECT_EQ(engine::to_json(l[3].get("args")), R"(["failed","关卡12","步数不足"])");
    EXPECT_EQ(l[4].get("call").to_string(), "sendOnUse");
}

TEST_F(AnalyticsTest, LeavingATouchedLevelReportsItsFailureAnUntouchedOneNothing) {
    LevelPlayer& level = level_at(7, false);
    PauseLayer::apply_leave_rule(PauseLayer::Leave::Exit);
    EXPECT_TRUE(lines().empty());
    // Only this flag differs between the two calls of the leave rule, so the two lines and the
    // counted failure come from the board having been touched.
    level.set_handled_in_game(true);
    PauseLayer::apply_leave_rule(PauseLayer::Leave::Exit);
    auto l = lines();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(engine::to_json(l[0].get("args")), R"(["","关卡失败原因",{"关卡7":"退出游戏"}])");
    EXPECT_EQ(engine::to_json(l[1].get("args")), R"(["failed","关卡7","退出游戏"])");
    EXPECT_EQ(level.fail_times(7), 1);
    level.reset();
}

// A replay counts the touched level's failure, but the player did not leave it: no exit is reported.
TEST_F(AnalyticsTest, ReplayingATouchedLevelCountsItsFailureWithoutReportingAnExit) {
    LevelPlayer& level = level_at(7, true);
    PauseLayer::apply_leave_rule(PauseLayer::Leave::Replay);
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(level.fail_times(7), 1);
    level.reset();
}

TEST_F(AnalyticsTest, SwitchedOffEveryReportIsSkipped) {
    settings(R"({"enabled": false})");
    td().send_for_score(3, 5000);
    td().sendOnReward(20, "见面礼");
    // Looks for the file itself, since lines() gives an empty list both for a missing file and for
    // an empty one.
    EXPECT_FALSE(engine::FileUtils::is_file(path()));
}

TEST_F(AnalyticsTest, AReportAFullDiskRefusedIsWrittenAtExit) {
    td().sendOnUse("item_1", 1);
    engine::SaveQueue::wait(path());  // on disk before the disk fills
    {
        // The limit lasts as long as this object. The wait inside the block makes the second write
        // run, and fail, before the limit is lifted.
        testenv::FileSizeLimit full_disk(8);
        td().sendOnUse("item_2", 1);
        engine::SaveQueue::wait(path());
    }
    // The write has ended; its word is posted to the main thread once the worker is idle.
    engine::Worker::instance().finish();
    engine::Director::instance().step(0);
    EXPECT_TRUE(logged("analytics file could not be written"));
    ASSERT_EQ(lines().size(), 1u) << "the old file stays whole";
    // The refused report is still pending, so flush() writes it without a second send: item_2 now
    // follows item_1.
    EXPECT_TRUE(engine::SaveQueue::flush());
    auto l = lines();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[1].get("args").get(1).to_string(), "item_2");
}

TEST_F(AnalyticsTest, PastItsLimitTheFileDropsItsOldestHalfInWholeLines) {
    settings(R"({"max_bytes": 2000})");
    for (int i = 0; i < 200; ++i) td().sendOnUse("item_" + std::to_string(i), 1);
    auto text = engine::FileUtils::read_file(path());
    ASSERT_TRUE(text);
    EXPECT_LE(text->size(), 2000u);
    auto l = lines();
    ASSERT_FALSE(l.empty());
    // A cut in the middle of a line would leave a fragment that does not parse, and lines() would
    // hand it over as an empty Value.
    for (const Value& v : l) EXPECT_TRUE(v.is_table());
    EXPECT_EQ(l.back().get("args").get(1).to_string(), "item_199");
    // Trimming must keep a good part of the recent lines, not just the newest one.
    EXPECT_GT(l.size(), 5u);
}

}  // namespace
