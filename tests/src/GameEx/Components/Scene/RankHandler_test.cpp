/*
 * Sends removal messages to RankHandler through the scene and checks the banner, the voice message
 * and the hold that follow. Pieces go out one message at a time, then a finish message closes the
 * removal at a point on the board. Results are read in three places: a skeleton node under the
 * scene's child layer, the do_rank entries in the log, and the scene's count of running actions.
 * The threshold test calls the rank lookup directly and needs no scene.
 */
#include "GameEx/Components/Scene/RankHandler.h"

#include <gtest/gtest.h>

#include "engine/anim/SkeletonNode.h"
#include "src/GameEx/Components/Scene/SceneComponentTest.h"
#include "src/GameEx/Foundations/LevelTestPieces.h"

using engine::Value;
using leveltest::TestPiece;
using testenv::MessageLog;

namespace {

class RankHandlerTest : public SceneComponentTest {
protected:
    void SetUp() override {
        SceneComponentTest::SetUp();
        rank_ = attach(engine::make<RankHandler>(), "rank_handler");
        log_ = attach_log({"do_rank"});
        driver().tunnel("run");  // the hold runs on the running scene's clock
    }
    void remove(int n, const char* tag = "normal", const char* message = "remove_sugar") {
        for (int i = 0; i < n; ++i) {
            auto p = engine::make<TestPiece>(std::initializer_list<const char*>{tag});
            driver().tunnel(message, Value(p.get()));
        }
    }
    void special_finish(double x, double y) {
        driver().tunnel("special_remove_finish",
                        Value::record({{"c_list", Value::table()}, {"t_pos", Value::record({{"x", x}, {"y", y}})}}));
    }
    // Takes the first skeleton among the child layer's direct children, so null means that no
    // banner has been shown.
    engine::SkeletonNode* banner() const {
        for (const auto& child : scene_->child_layer()->children())
            if (auto* s = dynamic_cast<engine::SkeletonNode*>(child.get())) return s;
        return nullptr;
    }
    engine::Ptr<RankHandler> rank_;
    engine::Ptr<MessageLog> log_;
};

// Each threshold is checked from both sides: 9 gives no rank and 10 gives Good, then 19 and 20, 32
// and 33, 44 and 45, 54 and 55.
TEST(RankTable, CountsChooseTheBannerAndTheVoice) {
    const std::pair<int, const char*> cases[] = {{9, nullptr},      {10, "Good"},       {19, "Good"},
                                                 {20, "Great"},     {32, "Great"},      {33, "Perfect"},
                                                 {44, "Perfect"},   {45, "Excellent"},  {54, "Excellent"},
                                                 {55, "Wonderfull"}, {200, "Wonderfull"}};
    for (const auto& [count, animation] : cases) {
        const RankHandler::Rank* rank = RankHandler::rank_for(count);
        if (!animation) {
            EXPECT_EQ(rank, nullptr) << count;
        } else {
            ASSERT_NE(rank, nullptr) << count;
        }
        if (rank) {
            EXPECT_STREQ(rank->animation, animation) << count;
        }
    }
    // Animation and name are separate strings with different spellings, "Wonderfull" and
    // "wonderful", so one cannot replace the other.
    EXPECT_STREQ(RankHandler::rank_for(60)->name, "wonderful");
}

TEST_F(RankHandlerTest, NineCountedPiecesShowNothingAndHoldNothing) {
    // If the special pieces or the silent removals counted as well, the total would pass 10 and a
    // banner would appear.
    remove(9);
    remove(5, "special");
    remove(5, "normal", "remove_sugar_silent");
    special_finish(540, 500);
    EXPECT_EQ(banner(), nullptr);
    EXPECT_EQ(log_->notes.size(), 0u);
    EXPECT_EQ(scene_->action_count(), 0);
}

TEST_F(RankHandlerTest, TenShowGoodClampedAboveTheRemovalAndHoldTheRoundForOneAndAHalfSeconds) {
    remove(6);
    remove(2, "timing_bomb");
    remove(2, "random");
    special_finish(100, 600);
    ASSERT_NE(banner(), nullptr);
    // The x of 100 is raised to the lower bound of 200, while y goes up by 200, from 600 to 800.
    EXPECT_EQ(banner()->position().x, 200);
    EXPECT_EQ(banner()->position().y, 800);
    EXPECT_EQ(banner()->current_animation(0), "Good");
    EXPECT_EQ(log_->notes.at(0).second, Value("good"));
    EXPECT_EQ(scene_->action_count(), 1);
    // At 60 frames a second the hold lasts 90 frames, so it is still there after 88 and gone after
    // 92.
    step_frames(88);
    EXPECT_EQ(scene_->action_count(), 1);
    step_frames(4);
    EXPECT_EQ(scene_->action_count(), 0);
}

TEST_F(RankHandlerTest, EveryFinishOfARoundRanksTheRunningTotalAndTheBonusIsSilent) {
    driver().tunnel("round_start", Value("item"));
    remove(12);
    special_finish(1000, 0);
    EXPECT_EQ(banner()->position().x, 880);
    // The running total becomes 12 + 13 = 25. No frame runs between the finishes, so the first
    // hold is still there when the second joins it.
    remove(13);
    GameGlobals::get().bonus = true;
    special_finish(500, 0);
    EXPECT_EQ(log_->notes.size(), 1u);  // "good" only: no voice during the bonus
    EXPECT_EQ(scene_->action_count(), 2);
    driver().tunnel("round_start", Value("player"));
    EXPECT_EQ(rank_->counter(), 0);
}

}  // namespace
