/*
 * Drives the role skills on a test board through scene messages: removals charge a skill's gauge,
 * a start message casts it, and stepped frames let its particles land. The tests read the outcome
 * from the scene log, from the pieces left on the board, and from the board's count of open
 * actions, which a cast raises and its last landing brings back to zero. For a cast to take a
 * piece, the skill must be attached, its gauge full and the piece placed before the start message
 * goes out. Where a skill draws at random, a second generator with the same seed predicts the
 * draw.
 */
#include <gtest/gtest.h>

#include "GameEx/Components/Skills/RoleSkill.h"
#include "GameEx/Components/Skills/TamoSkill.h"
#include "GameEx/Components/Skills/TovikSkill.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "SkillTest.h"

using engine::Value;
using testenv::SceneLog;

namespace {

class RoleSkillTest : public testenv::SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        SceneLog::listen(*board, {"update_skill_fill", "player_skill_cast", "skill_remove_start",
                                  "skill_remove_finish", "skill_add_move", "add_move"});
    }
    // Attaches the skill first and then overrides its three numbers, so a test does not lean on
    // configured defaults. The downcast is unchecked: the key must name a class derived from
    // RoleSkill.
    RoleSkill* role(const std::string& key, int threshold = 30, int change_number = 1, int level = 1) {
        auto* s = static_cast<RoleSkill*>(skill(key));
        s->set("perform_threshold", threshold);
        s->set("change_number", change_number);
        s->set("skill_level", level);
        return s;
    }
    // The removal of a piece carrying a tag, as the scene relays it.
    void removed(const char* tag) {
        // This piece never joins the board, so only its tag matters to the gauge.
        auto p = GameObject::create();
        p->get_category().add(tag);
        SceneMail::to_scene("remove_sugar", Value(p.get()), Message::N_TUNNEL);
    }
    // Needs at least one report in the log already, since it takes the last entry.
    double last_fill() { return SceneLog::of("update_skill_fill").back().param.to_number(); }
    void fill(RoleSkill* s) {
        // Starts from the charge already held, so it tops the gauge up: at 0 of 30 it sends 30
        // removals, at 30 of 30 none. The loop counts messages and does not read the gauge again,
        // so it relies on "normal" being a tag that charges.
        for (int i = s->charge_count(); i < s->get("perform_threshold").to_int(); ++i) removed("normal");
    }
    void cast() { SceneMail::to_scene("player_skill_start", "", Message::N_TUNNEL); }
};

TEST_F(RoleSkillTest, TheGaugeReportsEveryRemovalUncappedAndCountsOnlyItsFourTags) {
    role("TamoSkill");
    // 29 of 30 is 96.67 %. The thirtieth removal gives 100 and the next one 31 / 30, or 103.33,
    // which shows that the report is not capped.
    for (int i = 0; i < 29; ++i) removed(i % 2 ? "normal" : "colorful");
    EXPECT_NEAR(last_fill(), 96.67, 0.01);
    removed("random");
    EXPECT_DOUBLE_EQ(last_fill(), 100);
    removed("timing_bomb");
    EXPECT_NEAR(last_fill(), 103.33, 0.01);
    const int reports = SceneLog::count("update_skill_fill");
    removed("ice");
    removed("special");
    EXPECT_EQ(SceneLog::count("update_skill_fill"), reports + 2) << "every removal is reported";
    EXPECT_NEAR(last_fill(), 103.33, 0.01) << "an obstacle or a special does not charge";
}

TEST_F(RoleSkillTest, ACastHoldsTheBarrierUntilItsLastParticleLands) {
    RoleSkill* s = role("RivelSkill", 30, 5);
    GameObject* a = piece({300, 400});
    GameObject* b = piece({540, 900});
    GameObject* c = piece({800, 1300});
    fill(s);
    cast();

    ASSERT_EQ(SceneLog::count("skill_remove_start"), 1);
    EXPECT_EQ(SceneLog::of("skill_remove_start")[0].param.len(), 3) << "fewer targets than the change number";
    // The targets are locked by the cast itself, before a single frame has run.
    for (GameObject* p : {a, b, c}) EXPECT_EQ(p->get("state"), Value("lock"));
    EXPECT_EQ(board->effects().children().size(), 3u) << "one particle a target";
    EXPECT_EQ(board->actions(), 1);
    EXPECT_DOUBLE_EQ(last_fill(), 0);
    EXPECT_EQ(s->charge_count(), 0);

    // The nearest target is about 1300 away (steps of 60 every 0.016 s); the farthest about 1400.
    int landed_before_last = 0;
    // The 120 frames are only a cap. At 60 a step the farthest flight of about 1400 takes some 24
    // steps, so the loop should leave because the barrier fell; the check on the actions after it
    // tells the two exits apart.
    for (int frame = 0; frame < 120 && board->actions() > 0; ++frame) {
        step_frames(1);
        landed_before_last = made("ColorfulSugar");
        if (board->actions() > 0) {
            EXPECT_EQ(SceneLog::count("skill_remove_finish"), 0);
        }
    }
    EXPECT_EQ(board->actions(), 0);
    EXPECT_EQ(made("ColorfulSugar"), 3);
    EXPECT_EQ(landed_before_last, 3);
    ASSERT_EQ(SceneLog::count("skill_remove_finish"), 1);
    EXPECT_EQ(SceneLog::of("skill_remove_finish")[0].param.len(), 3);
    for (GameObject* p : {a, b, c}) EXPECT_FALSE(board->has(p));
}

TEST_F(RoleSkillTest, AFullGaugeWithNothingToTakeStaysFullAndHoldsNothingUntilAPieceQualifies) {
    RoleSkill* s = role("TamoSkill");
    fill(s);
    cast();
    EXPECT_EQ(SceneLog::count("player_skill_cast"), 1);
    EXPECT_EQ(SceneLog::count("skill_remove_start"), 0);
    EXPECT_EQ(board->actions(), 0);
    // The charge survives a cast that found no target, which is why the next cast below works
    // without another fill.
    EXPECT_EQ(s->charge_count(), 30);
    EXPECT_TRUE(board->effects().children().empty());

    piece({540, 800});
    cast();
    EXPECT_EQ(SceneLog::count("skill_remove_start"), 1);
    EXPECT_EQ(board->actions(), 1);
    cast();
    EXPECT_EQ(SceneLog::count("player_skill_cast"), 2) << "a second section right after finds the gauge empty";
}

TEST_F(RoleSkillTest, ATargetThatLeavesInFlightStillBalancesTheCast) {
    RoleSkill* s = role("TovikSkill", 30, 1, 5);
    GameObject* stays = piece({300, 500});
    GameObject* leaves = piece({800, 500});
    // The board gives the piece up while its particle is still flying, so this reference keeps it
    // alive for the rest of the test.
    engine::Ptr<GameObject> keep(leaves);
    fill(s);
    cast();
    ASSERT_EQ(SceneLog::of("skill_remove_start")[0].param.len(), 2) << "level 5 takes two";
    // Sent between the cast and the first stepped frame, so the piece is gone before its particle
    // can land. That landing must still be counted, or the action would stay open and the finish
    // would never be reported.
    SceneMail::to_scene("remove_sugar", Value(leaves), Message::N_TUNNEL);
    step_frames(120);
    EXPECT_EQ(board->actions(), 0);
    EXPECT_EQ(SceneLog::count("skill_remove_finish"), 1);
    EXPECT_EQ(made("BombSugar"), 1) << "nothing is made where the piece had gone";
    EXPECT_FALSE(board->has(stays));
}

TEST_F(RoleSkillTest, TheLineOrCrossOfTheFirstCharacterFollowsItsSkillLevel) {
    struct Case {
        int level;
        const char* kind;
    };
    for (const Case& c : {Case{1, "LineSugar"}, Case{2, "LineSugar"}, Case{3, "CrossSugar"}, Case{4, "CrossSugar"}}) {
        // Each level gets a fresh skill under the same key. On the first pass there is nothing to
        // remove yet.
        board->remove_component("TamoSkill");
        RoleSkill* s = role("TamoSkill", 30, 1, c.level);
        piece({540, 900});
        fill(s);
        cast();
        step_frames(60);
        EXPECT_EQ(made(c.kind), 1) << "level " << c.level;
        // Walks a copy of the list, because each removal changes the board's own list during the
        // loop. The board has to be empty again for the next level, where exactly one new piece is
        // expected.
        for (const auto& p : std::vector<engine::Ptr<GameObject>>(board->pieces()))
            SceneMail::to_scene("remove_sugar", Value(p.get()), Message::N_TUNNEL);
    }
    // The pair is chosen by a draw from 1 to 10, checked here at the edges of its ranges: 1 gives
    // two crosses, 2 and 4 a line and then a cross, 5 and 10 two lines. Joining the two names
    // checks the order as well as the kinds.
    EXPECT_EQ(TamoSkill::pair_of(1), std::make_pair(std::string("CrossSugar"), std::string("CrossSugar")));
    for (int r : {2, 4}) EXPECT_EQ(TamoSkill::pair_of(r).first + TamoSkill::pair_of(r).second, "LineSugarCrossSugar");
    for (int r : {5, 10}) EXPECT_EQ(TamoSkill::pair_of(r).first + TamoSkill::pair_of(r).second, "LineSugarLineSugar");
}

TEST_F(RoleSkillTest, AtLevelFiveTheFirstCharacterDrawsItsPairEvenWithNothingToTake) {
    RoleSkill* s = role("TamoSkill", 30, 2, 5);
    seed(7);
    fill(s);
    cast();
    // The twin generator repeats the one draw the skill should make. If the next number from both
    // agrees, the skill drew exactly as often as the twin; no draw, or a second one, would put the
    // two sequences out of step.
    auto expected = RandomGenerator::create();
    expected->seed(7);
    expected->rand(1, 10);
    EXPECT_EQ(GameGlobals::get().RandomGenerator->rand(1, 1000), expected->rand(1, 1000))
        << "one draw was made at the empty cast";
}

TEST_F(RoleSkillTest, TheBombCountOfTheThirdCharacterByLevelAndDraw) {
    struct Case {
        int level;
        int r;
        int bombs;
    };
    // Levels 1 and 2 give one bomb even on the lowest draw, and level 5 gives two even on the
    // highest. At level 3 the edge lies between 35, which still gives two, and 36.
    for (const Case& c : {Case{1, 1, 1}, Case{2, 1, 1}, Case{3, 35, 2}, Case{3, 36, 1}, Case{4, 1, 2},
                          Case{4, 100, 1}, Case{5, 100, 2}})
        EXPECT_EQ(TovikSkill::bombs_for(c.level, c.r), c.bombs) << "level " << c.level << " draw " << c.r;
}

TEST_F(RoleSkillTest, TheSecondCharacterHitsObstaclesFirstWithItsOwnSourceAndLocksNothing) {
    RoleSkill* s = role("LunetSkill", 30, 3);
    GameObject* plain = piece({300, 600});
    auto ice = engine::make<testenv::StandInSpecial>("ice");
    ice->get_category().remove("special");
    board->add(ice.get(), {700, 600});
    auto tagged_ice = engine::make<testenv::StandInSpecial>("ice");
    tagged_ice->get_category().remove("special");
    tagged_ice->get_category().add("tagged");
    board->add(tagged_ice.get(), {540, 1000});
    fill(s);
    cast();
    EXPECT_EQ(SceneLog::of("skill_remove_start")[0].param.len(), 1) << "the obstacle alone, the tagged one never";
    EXPECT_EQ(ice->get("state"), Value("normal"));
    step_frames(120);
    ASSERT_EQ(ice->told.size(), 1u);
    EXPECT_EQ(ice->told[0], std::make_pair(std::string("start_remove"), Value("lunet")));
    EXPECT_TRUE(tagged_ice->told.empty());
    EXPECT_TRUE(board->has(plain));
    EXPECT_EQ(board->actions(), 0);
    ice->told.clear();

    // Takes the obstacle off the board by hand, so that only the tagged one is left and the second
    // cast has to fall back to the plain piece.
    SceneMail::to_scene("remove_sugar", Value(ice.get()), Message::N_TUNNEL);
    fill(s);
    cast();
    step_frames(120);
    EXPECT_FALSE(board->has(plain)) << "with no obstacle left a plain piece is hit";
    EXPECT_TRUE(tagged_ice->told.empty());
}

TEST_F(RoleSkillTest, TheFourthCharacterAddsItsMovesOnceAfterTheFlightAndHoldsUntilThen) {
    RoleSkill* s = role("QuibSkill", 30, 3);
    GameObject* p = piece({540, 800});
    fill(s);
    cast();
    EXPECT_EQ(SceneLog::count("skill_add_move"), 1);
    EXPECT_EQ(board->actions(), 1);
    EXPECT_EQ(s->charge_count(), 0);
    EXPECT_EQ(p->get("state"), Value("normal"));
    step_frames(57);  // 0.95 s
    EXPECT_EQ(SceneLog::count("add_move"), 0);
    // 59 frames are about 0.98 s, so the moves must arrive between 0.95 s and then.
    step_frames(2);
    ASSERT_EQ(SceneLog::count("add_move"), 1);
    EXPECT_EQ(SceneLog::of("add_move")[0].param, Value(3));
    EXPECT_EQ(board->actions(), 0);
    EXPECT_TRUE(board->has(p));
    EXPECT_EQ(SceneLog::count("skill_remove_start"), 0);
}

}  // namespace

namespace {

TEST_F(RoleSkillTest, AtLevelFiveTheTwoTargetsTakeTheDrawnPairInListOrder) {
    for (int s : {1, 2, 3, 4, 5, 6}) {
        board->remove_component("TamoSkill");
        for (const auto& p : std::vector<engine::Ptr<GameObject>>(board->pieces()))
            SceneMail::to_scene("remove_sugar", Value(p.get()), Message::N_TUNNEL);
        RoleSkill* tamo = role("TamoSkill", 30, 2, 5);
        GameObject* first = piece({300, 900});
        piece({800, 900});
        // Seeded after the pieces are made, so nothing drawn while setting them up can shift the
        // skill's draw away from the twin's.
        seed(s);
        auto expected = RandomGenerator::create();
        expected->seed(s);
        const auto pair = TamoSkill::pair_of(expected->rand(1, 10));
        fill(tamo);
        // Copied before the cast, since the piece itself is replaced and only its place identifies
        // what it became.
        const engine::Vec2 first_at = first->position();
        cast();
        step_frames(60);
        std::string at_first;
        // The exact comparison works because the pieces are not dynamic and the new piece stands
        // precisely where the old one stood.
        for (const auto& p : board->pieces())
            if (p->position() == first_at) at_first = p->class_key();
        EXPECT_EQ(at_first, pair.first) << "seed " << s;
        EXPECT_EQ(made("CrossSugar") + made("LineSugar"), 2);
    }
}

}  // namespace
