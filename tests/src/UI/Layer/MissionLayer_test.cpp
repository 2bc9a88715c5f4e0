/*
 * Opens the mission screen for a prepared player and checks which daily tasks and achievements it
 * lists, in what order, and what a claim grants. The tests write progress straight into the
 * player, open the layer and then read it back through two lists that run in step: the row ids and
 * the widgets at the same indexes. A first opening rolls the day's tasks, so tests that set a
 * task's target open and close the layer once beforehand. Claims go through real taps, and the
 * results are read from both the player and the row.
 */
#include "UI/Layer/MissionLayer.h"

#include <gtest/gtest.h>

#include "core/LayerManager.h"
#include "core/ProcessRandom.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "support/RewardScreenTest.h"
#include "support/ScreenBox.h"

namespace {

using testenv::ScreenBox;

// The player p, the clock now_, the taps, the frame stepping and the event records are inherited;
// this class adds only the opening, closing and row lookups of the mission screen.
class MissionLayerTest : public testenv::RewardScreenTest {
protected:
    // The fixed seed follows the base set-up, so the tasks and targets drawn afterwards do not
    // depend on which tests ran earlier in the process.
    void SetUp() override {
        RewardScreenTest::SetUp();
        ProcessRandom::seed(7);
    }
    // The 30 frames let the opening animation play before a test taps anything. The returned Ptr
    // keeps the layer alive, and raw pointers to its rows are good only while the layer and its
    // lists stand.
    engine::Ptr<MissionLayer> open() {
        auto m = MissionLayer::create(static_cast<int64_t>(now_));
        LayerManager::getInstance().add_layer_to_scene(m.get());
        step_frames(30);
        return m;
    }
    void close(MissionLayer* m) {
        m->close_self();
        step_frames(40);
    }
    // Finds the id's index in daily_rows() and takes the list item at that index, so it relies on
    // the two being in the same order. An id that is not listed gives nullptr, which the callers
    // do not expect: they ask only for listed tasks. Look the row up again after a claim, since
    // claiming reorders the list.
    static engine::Node* daily_row(MissionLayer* m, const std::string& task) {
        for (std::size_t i = 0; i < m->daily_rows().size(); ++i)
            if (m->daily_rows()[i] == task) return m->daily_list()->item(i);
        return nullptr;
    }
    static engine::Node* achv_row(MissionLayer* m, const std::string& achv) {
        for (std::size_t i = 0; i < m->achv_rows().size(); ++i)
            if (m->achv_rows()[i] == achv) return m->achv_list()->item(i);
        return nullptr;
    }
    int bag(const std::string& item) { return p.get_player_bag_info_by_id(item).get("item_num").to_int(); }
    // The row's text keeps to its box, and the box to the row, clear of the progress bar and
    // of an achievement's stars.
    static void expect_text_fits(const engine::Node* row) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the remaining
        // rows are still measured.
        const auto* text = dynamic_cast<const engine::Text*>(row->find_descendant("text_mission_des"));
        ASSERT_NE(text, nullptr);
        SCOPED_TRACE(text->string());
        const engine::Label* label = text->label();
        // The wrapped lines' total height is compared with the box, with half a unit of slack:
        // three lines of height 20 need a box at least 59.5 high.
        EXPECT_LE(label->lines().size() * label->line_height(), text->content_size().height + 0.5) << label->lines().size() << " lines";
        const auto t = ScreenBox::of(text), bar = ScreenBox::of(row->find_descendant("progress_bg"));
        EXPECT_TRUE(t.inside(ScreenBox::of(row))) << "the text's box " << t << " leaves its row";
        EXPECT_FALSE(t.overlaps(bar)) << "the text's box " << t << " reaches onto the progress bar " << bar;
        // Rows without stars have no such nodes, and the null lookup simply passes them over, so
        // one helper serves both lists.
        for (int star = 1; star <= 5; ++star) {
            const engine::Node* frame = row->find_descendant("star_" + std::to_string(star));
            if (frame) { EXPECT_FALSE(t.overlaps(ScreenBox::of(frame))) << "the text's box " << t << " reaches onto star " << star; }
        }
    }
};

TEST_F(MissionLayerTest, AFirstOpeningRollsTheDayAndListsSixTasksAtZero) {
    auto m = open();
    const auto& rows = m->daily_rows();
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 4),
              (std::vector<std::string>{"task_01", "task_02", "task_03", "task_04"}));
    // The last two tasks are drawn, and the strict comparison asks for ascending order and rules
    // out the same task twice. Comparing strings works because the numbers have two digits:
    // task_09 sorts before task_10.
    EXPECT_LT(rows[4], rows[5]);
    for (const auto& drawn : {rows[4], rows[5]}) EXPECT_NE(drawn, "task_08");
    EXPECT_EQ(text_of(daily_row(m.get(), "task_01"), "progress_num"), "0/5");
    EXPECT_EQ(text_of(daily_row(m.get(), "task_02"), "text_mission_des"), "普通关卡通关3次");
    EXPECT_FALSE(m->widget("node/image_dia/button_day/image_mark")->visible());
    EXPECT_EQ(p.get_last_daily_task_day(), 15);
}

TEST_F(MissionLayerTest, ATargetedTaskNamesItsDrawnTarget) {
    // The first opening draws targets of its own, so it has to happen before the ones below are
    // written. The temporary Ptr lives until the whole statement ends, which keeps the layer alive
    // through the frames that close() steps.
    close(open().get());
    p.get_player_daily_task_info_by_id("task_03").set("target_type", "red");
    p.get_player_daily_task_info_by_id("task_04").set("target_type", "ten");
    // 350 is past the goal of 300; the progress text shows the real count, not one capped at the
    // goal.
    p.set_player_daily_task_finish_count_by_id("task_03", 350);
    auto m = open();
    EXPECT_EQ(text_of(daily_row(m.get(), "task_03"), "text_mission_des"), "收集300个红色糖果");
    EXPECT_EQ(text_of(daily_row(m.get(), "task_04"), "text_mission_des"), "连线生成15个十字特效");
    EXPECT_EQ(text_of(daily_row(m.get(), "task_03"), "progress_num"), "350/300");
    // Index 1 and not 0: the complete task_03 rises above the unfinished ones, but first place
    // stays with another task.
    EXPECT_EQ(m->daily_rows()[1], "task_03") << "complete tasks come before the others";
}

TEST_F(MissionLayerTest, AClaimedTaskGrantsOnceAndShowsItsStampAfterReopening) {
    close(open().get());
    // 3 is exactly task_02's goal, so it is the one task ready to claim and the day button's mark
    // must show.
    p.set_player_daily_task_finish_count_by_id("task_02", 3);
    auto m = open();
    EXPECT_TRUE(m->widget("node/image_dia/button_day/image_mark")->visible());
    const int potions = bag("item_102");
    engine::Node* row = daily_row(m.get(), "task_02");
    tap(row->find_descendant("button_get"));
    step_frames(5);
    EXPECT_EQ(bag("item_102"), potions + 1);
    // Claiming another task is what advances task_01, here from 0 to 1 of its 5.
    EXPECT_EQ(p.get_player_daily_task_finish_count_by_id("task_01"), 1);
    EXPECT_EQ(m->daily_rows().back(), "task_02") << "a claimed task moves to the end";
    // The claim has moved the task to the end, so the row found before the tap may no longer be
    // this task's.
    row = daily_row(m.get(), "task_02");
    EXPECT_TRUE(shown(row, "image_get"));
    EXPECT_FALSE(shown(row, "button_get"));
    EXPECT_FALSE(m->widget("node/image_dia/button_day/image_mark")->visible());
    EXPECT_GE(events("mission_image_mark_event"), 1);
    close(m.get());

    auto again = open();
    row = daily_row(again.get(), "task_02");
    EXPECT_TRUE(shown(row, "image_get"));
    EXPECT_FALSE(shown(row, "button_get"));
    // The button is hidden by now; the tap makes sure that its place on the row grants nothing
    // more.
    tap(row->find_descendant("button_get"));
    step_frames(5);
    EXPECT_EQ(bag("item_102"), potions + 1);
}

TEST_F(MissionLayerTest, TheMetaTasksPackIsGivenOnceWhicheverWayItsPopupCloses) {
    close(open().get());
    p.set_player_daily_task_finish_count_by_id("task_01", 5);
    p.get_player_daily_task_info_by_id("task_01").set("target_type", 2);  // item_02 x3666
    auto m = open();
    const double gold = p.get_player_gold();
    tap(daily_row(m.get(), "task_01")->find_descendant("button_get"));
    step_frames(5);
    // The gold is already there while the popup is still open. The popup only announces it, so
    // leaving by the back key neither loses the reward nor adds it again.
    EXPECT_EQ(p.get_player_gold(), gold + 3666);
    EXPECT_EQ(LayerManager::getInstance().get_top_layer_name(), "CommonPopupLayer");
    back_key();  // the popup goes without its button
    step_frames(60);
    EXPECT_EQ(LayerManager::getInstance().get_top_layer(), m.get());
    tap(daily_row(m.get(), "task_01")->find_descendant("button_get"));
    step_frames(60);
    EXPECT_EQ(p.get_player_gold(), gold + 3666);
    EXPECT_EQ(p.get_player_daily_task_finish_count_by_id("task_01"), 5) << "its own claim does not count";
}

TEST_F(MissionLayerTest, AnAchievementStageClaimShowsTheNextStageWithItsStar) {
    // 20 passes the first stage's goal of 15 but not the second's of 45, so exactly one stage can
    // be claimed; afterwards the row reads 20/45 and the mark count drops to 0.
    p.set_player_achv_finish_count_by_id("achv_01", 20);
    auto m = open();
    EXPECT_EQ(m->achv_rows().front(), "achv_01");
    EXPECT_EQ(text_of(m->widget("node/image_dia/button_achieve/image_mark"), "text_1"), "1");
    engine::Node* row = achv_row(m.get(), "achv_01");
    EXPECT_EQ(text_of(row, "text_mission_des"), "通关第15关");
    // The row's text could be read with the daily page in front, but the tap below needs the
    // achievements page showing.
    tap(m->widget("node/image_dia/button_achieve"));
    const double gold = p.get_player_gold();
    tap(row->find_descendant("button_get"));
    step_frames(5);
    EXPECT_EQ(p.get_player_gold(), gold + 1111);
    EXPECT_EQ(MissionLayer::current_stage("achv_01"), 2);
    // The same row pointer is read after the claim: the row is expected to change in place.
    EXPECT_EQ(text_of(row, "text_mission_des"), "通关第45关");
    EXPECT_EQ(text_of(row, "progress_num"), "20/45");
    // star_N_1 is the lit form of star N, shown once stage N is claimed.
    EXPECT_TRUE(shown(row, "star_1_1"));
    EXPECT_FALSE(shown(row, "star_2_1"));
    EXPECT_EQ(MissionLayer::achv_mark_count(), 0);
}

TEST_F(MissionLayerTest, AnAchievementWithEveryStageClaimedShowsFiveStarsAndComesLast) {
    for (int s = 1; s <= 5; ++s) p.set_player_achv_info_is_get_by_id_and_stage("achv_07", s, true);
    // Gives a second achievement something to claim, so that there is a row to stand ahead of the
    // finished one.
    p.set_player_achv_finish_count_by_id("achv_06", 9000);
    auto m = open();
    EXPECT_EQ(m->achv_rows().front(), "achv_06");
    engine::Node* row = achv_row(m.get(), "achv_07");
    for (int j = 1; j <= 5; ++j) EXPECT_TRUE(shown(row, "star_" + std::to_string(j) + "_1")) << j;
    EXPECT_EQ(text_of(row, "text_mission_des"), "累计130个关卡三星通过");
    EXPECT_TRUE(shown(row, "image_get"));
}

TEST_F(MissionLayerTest, EveryRowsTextFitsItsBoxAtEveryStage) {
    close(open().get());  // rolls the day; then every task is listed, task_12 with each role
    // Marking all twelve tasks as chosen makes the screen list every one instead of the day's six.
    // The prefix pads the number to two digits: 9 gives task_09 and 10 gives task_10.
    for (int t = 1; t <= 12; ++t) p.set_player_daily_task_reward_info_is_choose_by_id((t < 10 ? "task_0" : "task_") + std::to_string(t), true);
    for (const char* role : {"role_101", "role_201", "role_301", "role_401", "role_501"}) {
        p.get_player_daily_task_info_by_id("task_12").set("target_type", role);
        auto daily = open();
        ASSERT_EQ(daily->daily_rows().size(), 12u);
        for (std::size_t i = 0; i < daily->daily_rows().size(); ++i) expect_text_fits(daily->daily_list()->item(i));
        close(daily.get());
    }
    // Each pass measures one stage and then claims it for every achievement, so the next opening
    // shows the stage after it; pass 1 shows stage 1 and pass 5 the last.
    for (int stage = 1; stage <= 5; ++stage) {
        SCOPED_TRACE(stage);
        auto m = open();
        ASSERT_EQ(m->achv_rows().size(), 10u);
        for (std::size_t i = 0; i < m->achv_rows().size(); ++i) expect_text_fits(m->achv_list()->item(i));
        // A copy, because the ids are still needed after the layer has closed.
        const std::vector<std::string> ids = m->achv_rows();
        close(m.get());
        for (const std::string& id : ids) p.set_player_achv_info_is_get_by_id_and_stage(id, stage, true);
    }
}

// A daily task's reward amount stands under its picture, inside the row, clear of the picture's
// edge.
TEST_F(MissionLayerTest, ADailyRewardsAmountStandsClearOfItsPicture) {
    auto m = open();
    int amounts = 0;
    for (std::size_t i = 0; i < m->daily_rows().size(); ++i) {
        const engine::Node* row = m->daily_list()->item(i);
        const engine::Node* amount = row->find_descendant("text_reward");
        if (!amount->visible()) continue;
        ++amounts;
        SCOPED_TRACE(m->daily_rows()[i]);
        const auto a = ScreenBox::of(amount), picture = ScreenBox::of(row->find_descendant("image_reward"));
        EXPECT_FALSE(a.overlaps(picture)) << "the amount " << a << " runs into its picture " << picture;
        EXPECT_TRUE(a.inside(ScreenBox::of(row))) << "the amount " << a << " leaves its row";
    }
    // Rows without a visible amount are skipped, so this makes sure that at least one was really
    // measured.
    EXPECT_GT(amounts, 0);
}

}  // namespace
