/*
 * Follows the conch gauge from counting removed conches to the board clear it sets off, and checks
 * how its shell, bar and taps reflect the fill. Conches are fed in as removal messages through the
 * scene, and the effects are read from the scene log, the barrier count and the state of pieces.
 * The last test covers the tournament reward, which hands out conches on a timetable of its own.
 */
#include <gtest/gtest.h>

#include "GameEx/Components/Skills/ConchSkill.h"
#include "GameEx/Components/Skills/TournamentRewardSkill.h"
#include "GameEx/Components/Visuals/ConchSkillVisual.h"
#include "SkillTest.h"

using engine::Value;
using testenv::SceneLog;

namespace {

class ConchSkillTest : public testenv::SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        // Listening starts before the skill is created, so nothing sent from then on is missed.
        SceneLog::listen(*board, {"item_remove_start", "special_remove_start", "special_remove_finish",
                                  "reward_conch", "reward_skill_finish", "trigger_bonus"});
        conch = static_cast<ConchSkill*>(skill("ConchSkill"));
        // The volume fixes how many conches fill the gauge; the counts of 29, 30 and 31 in the
        // tests depend on it.
        conch->set("conch_skill_volume", 30);
        gauge = static_cast<ConchSkillVisual*>(conch->get_component("visual"));
    }
    void conch_removed(int n) {
        for (int i = 0; i < n; ++i) {
            // The object never joins the board: the "conch" tag on the removed piece is what gets
            // it counted.
            auto p = GameObject::create();
            p->get_category().add("conch");
            SceneMail::to_scene("remove_sugar", Value(p.get()), Message::N_TUNNEL);
        }
    }
    ConchSkill* conch = nullptr;
    ConchSkillVisual* gauge = nullptr;
};

TEST_F(ConchSkillTest, TheThirtiethConchFillsTheGaugeAndTheThirtyFirstIsNotCounted) {
    conch_removed(29);
    EXPECT_EQ(conch->fill(), 29);
    EXPECT_FALSE(gauge->full());
    SceneMail::send(conch, "conch_skill_start");
    EXPECT_EQ(SceneLog::count("item_remove_start"), 0) << "a gauge that is not full does nothing";
    conch_removed(2);
    EXPECT_EQ(conch->fill(), 30);
    EXPECT_TRUE(gauge->full());
    auto plain = GameObject::create();
    SceneMail::to_scene("remove_sugar", Value(plain.get()), Message::N_TUNNEL);
    EXPECT_EQ(conch->fill(), 30);
}

// The tap empties the gauge and raises the barrier at once, but the removal waits. It must happen
// after frame 58 and by frame 61, a window around the sixty frames of one second. The piece at y =
// 1600 is outside the play area, so the list holds 2 pieces and the third keeps its state.
TEST_F(ConchSkillTest, AFullGaugeClearsTheBoardOneSecondAfterTheTapHoldingTheRound) {
    GameObject* a = piece({300, 800});
    GameObject* b = piece({700, 1200});
    GameObject* hidden = piece({540, 1600});  // above the play area
    conch_removed(30);
    SceneMail::send(conch, "conch_skill_start");
    EXPECT_EQ(conch->fill(), 0);
    EXPECT_FALSE(gauge->full());
    EXPECT_EQ(SceneLog::count("item_remove_start"), 1);
    EXPECT_EQ(board->actions(), 1);
    step_frames(58);
    EXPECT_EQ(SceneLog::count("special_remove_start"), 0);
    step_frames(3);
    ASSERT_EQ(SceneLog::count("special_remove_start"), 1);
    EXPECT_EQ(SceneLog::of("special_remove_start")[0].param["c_list"].len(), 2);
    EXPECT_EQ(SceneLog::count("special_remove_finish"), 1);
    EXPECT_NE(a->get("state"), Value("normal"));
    EXPECT_NE(b->get("state"), Value("normal"));
    EXPECT_EQ(hidden->get("state"), Value("normal"));
    EXPECT_EQ(board->actions(), 0);
}

TEST_F(ConchSkillTest, TheShellFollowsTheFillByQuartersAndTheBarRunsToIt) {
    struct Case {
        double fraction;
        const char* animation;
        bool full;
    };
    // Each quarter reached moves the shell on by one: 0.24 is still shell_1, 0.25 is shell_2 and
    // 0.99 is shell_4. Only a fraction of 1 gives shell_5 and a full gauge. The closing 0.2 checks
    // that the shell and bar also go back down. The bar needs a few frames to arrive, hence the
    // steps before it is read.
    for (const Case& c : {Case{0, "shell_1", false}, Case{0.24, "shell_1", false}, Case{0.25, "shell_2", false},
                          Case{0.5, "shell_3", false}, Case{0.99, "shell_4", false}, Case{1, "shell_5", true},
                          Case{0.2, "shell_1", false}}) {
        SceneMail::send(gauge, "update_fill", c.fraction);
        ASSERT_NE(gauge->shell(), nullptr);
        EXPECT_EQ(gauge->shell()->current_animation(0), c.animation) << c.fraction;
        EXPECT_EQ(gauge->full(), c.full) << c.fraction;
        step_frames(7);
        EXPECT_NEAR(gauge->bar()->percent(), c.fraction * 100, 1e-6) << c.fraction;
    }
}

TEST_F(ConchSkillTest, TheGaugeTakesTapsOnlyWhileTheLevelWaitsForInput) {
    // The gauge is filled first, so the refused tap comes from the running round and not from a
    // lack of conches.
    conch_removed(30);
    SceneMail::to_scene("round_start", "player", Message::N_TUNNEL);
    EXPECT_FALSE(gauge->taps());
    SceneMail::to_scene("round_finish", "player", Message::N_TUNNEL);
    EXPECT_TRUE(gauge->taps());
    EXPECT_EQ(gauge->parent(), &board->scene()) << "the gauge stands on the level's screen";
    EXPECT_EQ(gauge->position(), engine::Vec2(ConchSkillVisual::kX, ConchSkillVisual::kY));
}

TEST_F(ConchSkillTest, ABoardRewardGivesItsConchesAtOnePointEightAndMovesOnAtTwoPointOne) {
    GameObject* reward = skill("TournamentRewardSkill");
    reward->set("conch_reward_number", 15);
    const double t0 = engine::Director::instance().total_time();
    SceneMail::send(reward, "tournament_reward_start", "");
    step_frames(150);
    ASSERT_EQ(SceneLog::count("reward_conch"), 1);
    EXPECT_EQ(SceneLog::of("reward_conch")[0].param, Value(15));
    EXPECT_NEAR(SceneLog::of("reward_conch")[0].time - t0, 1.8, 0.02);
    ASSERT_EQ(SceneLog::count("reward_skill_finish"), 1);
    EXPECT_NEAR(SceneLog::of("reward_skill_finish")[0].time - t0, 2.1, 0.02);

    // Calling dispatch_reward directly hands out the conches a second time but ends in
    // trigger_bonus, so reward_skill_finish stays at the 1 left by the message-driven run.
    static_cast<TournamentRewardSkill*>(reward)->dispatch_reward();
    step_frames(150);
    EXPECT_EQ(SceneLog::count("reward_conch"), 2);
    EXPECT_EQ(SceneLog::count("reward_skill_finish"), 1) << "the run's end goes to the bonus instead";
    EXPECT_EQ(SceneLog::count("trigger_bonus"), 1);
}

}  // namespace
