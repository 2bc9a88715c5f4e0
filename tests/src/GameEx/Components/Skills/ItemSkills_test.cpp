/*
 * Exercises the items a player spends during a level: bomb, hammer, candy and extra moves. An item
 * is armed with "perform"; the first three then wait for a touch, which they either refuse,
 * staying armed, or accept, reporting item_used and disarming. The extra moves need no touch.
 * Effects that come later hold the action barrier until they land, so the tests check the barrier
 * on both sides of the hit.
 */
#include <gtest/gtest.h>

#include "GameEx/Components/Skills/CandySkill.h"
#include "SkillTest.h"

using engine::Value;
using testenv::SceneLog;

namespace {

class ItemSkillTest : public testenv::SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        SceneLog::listen(*board, {"item_used", "item_remove_start", "special_remove_start", "special_remove_finish",
                                  "bomb_skill_hit", "hammer_skill_hit", "candy_skill_hit", "move_skill_hit",
                                  "item_add_move", "add_move"});
    }
    GameObject* armed(const std::string& key) {
        GameObject* s = skill(key);
        send(s, "perform");
        return s;
    }
    static void touch(GameObject* s, double x, double y) { send(s, "touch_down", at(x, y)); }
    static bool enabled(GameObject* s) { return s->get("enable").truthy(); }
    static bool handler_enabled(GameObject* s) { return s->get_component("touch_handler")->get("enable").truthy(); }
};

// The item and its touch handler each have an "enable" flag, and the handler's has to follow the
// arming. The touch after "cancel" is sent to the item directly, so the item itself must refuse it
// too.
TEST_F(ItemSkillTest, ArmingReachesTheTouchHandlerAndCancelDisarms) {
    GameObject* bomb = skill("BombSkill");
    EXPECT_FALSE(handler_enabled(bomb)) << "a new item lets touches pass";
    send(bomb, "perform");
    EXPECT_TRUE(handler_enabled(bomb));
    send(bomb, "cancel");
    EXPECT_FALSE(handler_enabled(bomb));
    touch(bomb, 540, 800);
    EXPECT_EQ(SceneLog::count("item_used"), 0) << "a disarmed item takes no touch";
}

TEST_F(ItemSkillTest, TheBombAreaIncludesItsEdges) {
    struct Case {
        double x, y;
        bool used;
    };
    // Accepted touches lie in x 40 to 1000 and y 220 to 1470, limits included: (40, 220) and
    // (1000, 1470) are the two corners, and the refused points are one unit beyond a side.
    for (const Case& c : {Case{39, 800, false}, Case{40, 220, true}, Case{1000, 1470, true}, Case{1001, 800, false},
                          Case{540, 219, false}, Case{540, 1471, false}}) {
        // An accepted touch disarms the bomb, so each case starts with a new one and an emptied
        // log; otherwise one case's item_used would count in the next.
        board->remove_component("BombSkill");
        SceneLog::entries().clear();
        GameObject* bomb = armed("BombSkill");
        touch(bomb, c.x, c.y);
        EXPECT_EQ(SceneLog::count("item_used"), c.used ? 1 : 0) << c.x << ", " << c.y;
        EXPECT_EQ(enabled(bomb), !c.used) << "a refused touch leaves the bomb armed";
    }
}

// From the touch at (540, 800), "near" and the special are both 100 away and "far" is 300 away, so
// both lists hold 2 entries. The special is listed like a plain piece but is told to ignite. The
// bomb works at once, which is why the barrier is already back at 0 with no frame stepped.
TEST_F(ItemSkillTest, TheBombBlowsWhatIsWithinItsRadiusIgnitesSpecialsAndBalancesTheBarrier) {
    GameObject* near = piece({540, 700});
    GameObject* far = piece({540, 1100});
    auto special = engine::make<testenv::StandInSpecial>("line");
    board->add(special.get(), {640, 800});
    GameObject* bomb = armed("BombSkill");
    touch(bomb, 540, 800);

    ASSERT_EQ(SceneLog::count("special_remove_start"), 1);
    const Value record = SceneLog::of("special_remove_start")[0].param;
    EXPECT_EQ(record["c_list"].len(), 2);
    EXPECT_EQ(record["t_pos"]["x"], Value(540));
    EXPECT_EQ(SceneLog::of("special_remove_finish")[0].param["c_list"].len(), 2);
    EXPECT_EQ(special->told[0].first, "ignite");
    EXPECT_NE(near->get("state"), Value("normal"));
    EXPECT_EQ(far->get("state"), Value("normal"));
    EXPECT_EQ(board->actions(), 0);
    EXPECT_EQ(SceneLog::of("item_used")[0].param, Value("BombSkill"));
    EXPECT_EQ(SceneLog::names().back(), "bomb_skill_hit");
}

TEST_F(ItemSkillTest, TheBombOnAnEmptySpotIsSpentWithEmptyLists) {
    touch(armed("BombSkill"), 540, 800);
    EXPECT_EQ(SceneLog::count("item_used"), 1);
    EXPECT_EQ(SceneLog::of("special_remove_start")[0].param["c_list"].len(), 0);
    EXPECT_EQ(SceneLog::of("special_remove_finish")[0].param["c_list"].len(), 0);
}

// Three refusals follow one another on the same armed hammer: an empty spot, a piece in state
// "select", and a piece whose id is missing from the fixed sequence. None may spend the item or
// touch the barrier.
TEST_F(ItemSkillTest, TheHammerRefusesWhatItMayNotTakeAndStaysArmed) {
    GameObject* selected = piece({300, 800});
    send(selected, "select");
    GameObject* hammer = armed("HammerSkill");
    touch(hammer, 700, 800);  // nothing there
    touch(hammer, 300, 800);  // a piece being linked
    hammer->set("mode", "fixed");
    hammer->set("sequence", Value::list({"p_2"}));
    GameObject* other = piece({540, 1000});
    other->set("id", "p_1");
    touch(hammer, 540, 1000);  // not in the tutorial's sequence
    EXPECT_EQ(SceneLog::count("item_used"), 0);
    EXPECT_TRUE(enabled(hammer));
    EXPECT_EQ(board->actions(), 0);
}

TEST_F(ItemSkillTest, TheHammerHitsHalfASecondLaterHoldingTheRound) {
    GameObject* p = piece({540, 800});
    GameObject* hammer = armed("HammerSkill");
    touch(hammer, 540, 800);
    EXPECT_FALSE(enabled(hammer));
    // The removal is announced at the tap, while the piece keeps its state until the hit, between
    // frames 29 and 31. The barrier covers the gap, so the round cannot move on in between.
    EXPECT_EQ(SceneLog::of("special_remove_start")[0].param["c_list"].len(), 1);
    EXPECT_EQ(board->actions(), 1) << "the delayed hit holds the barrier";
    step_frames(29);
    EXPECT_EQ(SceneLog::count("hammer_skill_hit"), 0);
    EXPECT_EQ(p->get("state"), Value("normal"));
    step_frames(2);
    EXPECT_EQ(SceneLog::count("hammer_skill_hit"), 1);
    EXPECT_NE(p->get("state"), Value("normal"));
    EXPECT_EQ(SceneLog::of("special_remove_finish")[0].param["c_list"].len(), 1);
    EXPECT_EQ(board->actions(), 0);
}

TEST_F(ItemSkillTest, TheCandyTakesOnlyAPlainPieceAndReplacesItSilently) {
    auto colorful = engine::make<testenv::StandInSpecial>("colorful");
    // Without the "special" tag the refusal has to come from the piece's other traits.
    colorful->get_category().remove("special");
    board->add(colorful.get(), {300, 800});
    GameObject* add_move = piece({540, 1200});
    add_move->get_category().add("add_move");
    GameObject* candy = armed("CandySkill");
    touch(candy, 300, 800);
    touch(candy, 540, 1200);
    EXPECT_EQ(SceneLog::count("item_used"), 0);
    EXPECT_TRUE(enabled(candy));

    GameObject* p = piece({700, 600});
    touch(candy, 700, 600);
    EXPECT_EQ(SceneLog::of("item_used")[0].param, Value("CandySkill"));
    EXPECT_EQ(board->actions(), 1);
    // The swap falls between frames 11 and 13. The old piece leaves through remove_sugar_silent,
    // which keeps it out of whatever listens for remove_sugar.
    step_frames(11);
    EXPECT_TRUE(board->has(p));
    step_frames(2);
    EXPECT_FALSE(board->has(p));
    EXPECT_EQ(board->received("remove_sugar_silent").size(), 1u);
    EXPECT_TRUE(board->received("remove_sugar").empty()) << "no goal, score or charge for the replaced piece";
    ASSERT_EQ(made("ColorfulSugar"), 1);
    // The new piece is the last one on the board and stands at the old spot shifted by kOffset.
    EXPECT_EQ(board->pieces().back()->position(), engine::Vec2(700, 600) + CandySkill::kOffset);
    EXPECT_EQ(SceneLog::count("candy_skill_hit"), 1);
    EXPECT_EQ(board->actions(), 0);
}

// There is no target to pick, so "perform" itself spends the item. The 5 moves arrive between
// frames 57 and 59, and the barrier stays up until then.
TEST_F(ItemSkillTest, ExtraMovesAreUsedAtOnceAndAddedWhenTheParticleArrives) {
    GameObject* moves = skill("MoveSkill");
    send(moves, "perform");
    EXPECT_EQ(SceneLog::count("item_used"), 1);
    EXPECT_EQ(SceneLog::count("item_remove_start"), 1);
    EXPECT_EQ(SceneLog::count("item_add_move"), 1) << "the HUD's effect starts at the tap";
    EXPECT_EQ(board->actions(), 1);
    step_frames(57);
    EXPECT_EQ(SceneLog::count("add_move"), 0);
    step_frames(2);
    ASSERT_EQ(SceneLog::count("add_move"), 1);
    EXPECT_EQ(SceneLog::of("add_move")[0].param, Value(5));
    EXPECT_EQ(board->actions(), 0);
    EXPECT_EQ(SceneLog::names().back(), "move_skill_hit");
}

}  // namespace
