/*
 * Times the start-of-level items, which take their turns inside a section guarded by the action
 * barrier. A test switches items on, runs the section and steps short frames until the barrier
 * falls, comparing the elapsed time and the logged messages with the timetable.
 */
#include <gtest/gtest.h>

#include "SkillTest.h"

using engine::Value;
using testenv::SceneLog;

namespace {

class GameStartSkillTest : public testenv::SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        SceneLog::listen(*board, {"add_move", "bonus_replace_start", "get_valid_color_random"});
        start = skill("StartSkill");
    }
    // The start-skill section: it holds the barrier around the skill's start.
    void run_section() {
        // The outer start and finish pair keeps the barrier up while the skill starts; whatever
        // count remains afterwards belongs to the skill itself.
        SceneMail::to_scene("start_action");
        SceneMail::to_scene("start_skill_start", "", Message::N_TUNNEL);
        SceneMail::to_scene("finish_action");
    }
    // Steps frames of 0.01 s until the barrier is down; the time it took.
    double until_released(double limit = 5) {
        double t = 0;
        // The limit turns a barrier that never falls into a failed time check instead of an
        // endless loop.
        while (board->actions() > 0 && t < limit) {
            step_frames(1, 0.01);
            t += 0.01;
        }
        return t;
    }
    GameObject* start = nullptr;
};

// Landings are 0.9 s apart, at 0.8, 1.7 and 2.6, and the section ends 0.1 s after the last, at
// 2.7. The tolerance of 0.011 allows for one frame of 0.01 s.
TEST_F(GameStartSkillTest, ThreeItemsLandAtPointEightOneSevenAndTwoSixAndTheSectionEndsAtTwoSeven) {
    GameObject* a = piece({300, 800});
    GameObject* b = piece({700, 800});
    for (const char* item : {"add_lightning", "add_bomb", "add_move"}) start->set(item, true);
    const double t0 = engine::Director::instance().total_time();
    run_section();
    EXPECT_EQ(a->get("state"), Value("lock"));
    EXPECT_EQ(b->get("state"), Value("lock")) << "both targets are chosen and locked before the first flight";
    EXPECT_GT(board->actions(), 0);

    const double ended = until_released();
    EXPECT_NEAR(ended, 2.7, 0.011);
    const auto replaced = SceneLog::of("bonus_replace_start");
    ASSERT_EQ(replaced.size(), 2u);
    EXPECT_NEAR(replaced[0].time - t0, 0.8, 0.011);
    EXPECT_NEAR(replaced[1].time - t0, 1.7, 0.011);
    EXPECT_NE(replaced[0].param.as<GameObject>(), replaced[1].param.as<GameObject>());
    const auto moves = SceneLog::of("add_move");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].param, Value(2));
    EXPECT_NEAR(moves[0].time - t0, 2.6, 0.011);
    EXPECT_EQ(made("LightningSugar"), 1);
    EXPECT_EQ(made("BombSugar"), 1);
    EXPECT_FALSE(board->has(a));
    EXPECT_FALSE(board->has(b));
    EXPECT_TRUE(board->received("remove_sugar").empty()) << "the replaced pieces count for nothing";
    EXPECT_EQ(SceneLog::count("get_valid_color_random"), 1) << "the lightning's colour comes from the emitters";
}

TEST_F(GameStartSkillTest, OneItemLandsAtPointEightAndEndsAtPointNine) {
    start->set("add_move", true);
    run_section();
    EXPECT_NEAR(until_released(), 0.9, 0.011);
    EXPECT_EQ(SceneLog::count("add_move"), 1);
}

// With no piece on the board the bomb has no target, so the move item takes the first slot: it
// lands at 0.8 and the section ends at 0.9, as if it were alone.
TEST_F(GameStartSkillTest, APieceItemWithNothingToReplaceIsAnEmptyStep) {
    start->set("add_bomb", true);
    start->set("add_move", true);
    run_section();
    EXPECT_NEAR(until_released(), 0.9, 0.011) << "the bomb takes no time";
    EXPECT_EQ(made("BombSugar"), 0);
    EXPECT_EQ(SceneLog::count("add_move"), 1);
}

TEST_F(GameStartSkillTest, NoItemEndsTheSectionAtOnce) {
    run_section();
    EXPECT_LE(until_released(), 0.02);
}

}  // namespace
