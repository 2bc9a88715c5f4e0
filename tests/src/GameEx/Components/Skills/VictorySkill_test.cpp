#include <gtest/gtest.h>

#include "GameEx/Components/Skills/VictorySkill.h"
#include "SkillTest.h"

using engine::Value;
using testenv::SceneLog;

namespace {

// The scene's side of the bonus: a round starts at "bonus_apply_start" and, once the barrier is
// down, ends with "round_finish" "bonus"; "bonus_finish" and "bonus_skip" end it all.
class VictorySkillTest : public testenv::SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        SceneLog::listen(*board, {"bonus_perform", "bonus_skip", "bonus_apply_start", "bonus_finish", "bonus_replace"});
        bonus = static_cast<VictorySkill*>(skill("VictorySkill"));
    }
    // Plays the bonus to its end; the number of replacements of each round.
    std::vector<int> play(int moves, int round_limit = 20) {
        // Each pass waits for the barrier, at most 3000 steps of 0.01 s, notes how many
        // replacements were added and only then closes the round. A bonus that is skipped at once
        // gives an empty list, and the round limit stops one that never ends.
        SceneMail::send(bonus, "perform", moves);
        std::vector<int> rounds;
        for (int r = 0; r < round_limit && !over(); ++r) {
            const int before = SceneLog::count("bonus_replace");
            for (int f = 0; f < 3000 && board->actions() > 0; ++f) step_frames(1, 0.01);
            rounds.push_back(SceneLog::count("bonus_replace") - before);
            SceneMail::to_scene("round_finish", "bonus", Message::N_TUNNEL);
        }
        return rounds;
    }
    // Counts over the whole log, so it relies on the log being emptied after each test; an old
    // finish would end the next play before its first round.
    static bool over() { return SceneLog::count("bonus_finish") + SceneLog::count("bonus_skip") > 0; }
    VictorySkill* bonus = nullptr;
};

TEST_F(VictorySkillTest, NoMovesAndNoSpecialsSkipsTheBonus) {
    piece({540, 800});
    play(0);
    EXPECT_EQ(SceneLog::count("bonus_skip"), 1);
    EXPECT_EQ(SceneLog::count("bonus_perform"), 0);
    EXPECT_EQ(SceneLog::count("bonus_apply_start"), 0);
}

TEST_F(VictorySkillTest, TwentyFiveMovesGoInARoundOfTwentyThenFive) {
    for (int i = 0; i < 40; ++i) piece({150.0 + 100 * (i % 8), 300.0 + 150 * (i / 8)});
    const std::vector<int> rounds = play(25);
    EXPECT_EQ(rounds, (std::vector<int>{20, 5}));
    EXPECT_EQ(SceneLog::count("bonus_perform"), 1);
    EXPECT_EQ(SceneLog::count("bonus_finish"), 1);
    EXPECT_EQ(SceneLog::count("bonus_replace"), 25) << "one move and 2000 points each";
    EXPECT_EQ(bonus->task_count(), 0);
    int specials = 0;
    for (const char* kind : VictorySkill::kSpecialKinds) specials += made(kind);
    EXPECT_EQ(specials, 25);
    for (const auto& p : board->pieces())
        if (auto* s = dynamic_cast<testenv::StandInSpecial*>(p.get())) {
            EXPECT_TRUE(s->get("ban_ignite").truthy());
            ASSERT_EQ(s->told.size(), 1u);
            EXPECT_EQ(s->told[0].first, "start_remove") << "each goes off by its own start";
        }
}

TEST_F(VictorySkillTest, TheSpecialsLeftGoOffFirstAfterTwoSecondsThenTheFirstRoundWaitsPointFour) {
    auto left = engine::make<testenv::FiringStandIn>("bomb");
    board->add(left.get(), {540, 800});
    piece({300, 800});
    const double t0 = engine::Director::instance().total_time();
    SceneMail::send(bonus, "perform", 1);
    // 199 steps reach 1.99 s and two more pass the 2 s mark, so the start is pinned to within 0.02
    // s.
    step_frames(199, 0.01);
    EXPECT_TRUE(left->told.empty());
    step_frames(2, 0.01);
    ASSERT_EQ(left->told.size(), 1u);
    EXPECT_TRUE(left->get("ban_ignite").truthy());
    EXPECT_EQ(board->actions(), 0);
    SceneMail::to_scene("round_finish", "bonus", Message::N_TUNNEL);
    // The replacement: a wait of 0.4 s, the first piece 0.3 s later, then its flight.
    step_frames(100, 0.01);
    ASSERT_EQ(SceneLog::count("bonus_replace"), 1);
    // The sum is 2.85 s, of which the last 0.15 s is slack for step rounding. The replacement is
    // therefore reported as the flight sets out and not at the end of a long one.
    EXPECT_LT(SceneLog::of("bonus_replace")[0].time - t0, 2.0 + 0.4 + 0.3 + 0.15);
    for (int f = 0; f < 500 && board->actions() > 0; ++f) step_frames(1, 0.01);
    SceneMail::to_scene("round_finish", "bonus", Message::N_TUNNEL);
    EXPECT_EQ(SceneLog::count("bonus_finish"), 1);
    EXPECT_EQ(left->told.size(), 1u) << "the specials left go off once";
}

TEST_F(VictorySkillTest, ThreeRoundsInARowWithNothingToReplaceEndTheBonus) {
    // The board is empty, so none of the five moves can be used; the bonus must stop after the
    // third idle round instead of waiting for the moves to run out.
    const std::vector<int> rounds = play(5);
    EXPECT_EQ(rounds, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(SceneLog::count("bonus_finish"), 1);
    EXPECT_EQ(bonus->task_count(), 0);
}

}  // namespace
