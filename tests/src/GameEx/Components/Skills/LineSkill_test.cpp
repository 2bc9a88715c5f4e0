/*
 * Drives the bridge item, which removes a line of same-coloured pieces drawn in one stroke.
 * Touches are sent as down, moves and up; pieces join the selection along the way, and releasing
 * either spends the item and starts the removal or drops the stroke. The item's generator keeps a
 * pending kind of special piece decided by the selection, so the tests also check that an
 * abandoned stroke clears it.
 */
#include <gtest/gtest.h>

#include "GameEx/Components/Generators/LinkGenerator.h"
#include "GameEx/Components/Skills/LineSkill.h"
#include "SkillTest.h"

using engine::Value;
using testenv::SceneLog;

namespace {

class LineSkillTest : public testenv::SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        SceneLog::listen(*board, {"item_used", "item_remove_start", "select_cancel", "color_defined",
                                  "color_undefined", "link_remove_finish"});
        bridge = static_cast<LineSkill*>(skill("LineSkill"));
        // The bridge is armed here, so the tests begin with a stroke and need no "perform" of
        // their own.
        send(bridge, "perform");
    }
    void stroke(std::initializer_list<engine::Vec2> points) {
        // At least one point is required, since the first is read unconditionally. A single point
        // gives a down and an up with no move, which is a tap.
        auto p = points.begin();
        send(bridge, "touch_down", at(p->x, p->y));
        for (++p; p != points.end(); ++p) send(bridge, "touch_move", at(p->x, p->y));
        send(bridge, "touch_up", at((points.end() - 1)->x, (points.end() - 1)->y));
    }
    const std::string& pending() {
        return static_cast<LinkGenerator*>(bridge->get_component("generator"))->kind();
    }
    LineSkill* bridge = nullptr;
};

// The blue piece under the first touch sets the colour, so the stroke passes over both reds
// without taking them. Two pieces are too few for a special, and the three counts add up to 0.
TEST_F(LineSkillTest, OnlyThePiecesOfTheFirstColourJoinAndAreRemovedOneByOne) {
    GameObject* b1 = piece({200, 800}, "blue");
    GameObject* r1 = piece({400, 800}, "red");
    GameObject* b2 = piece({600, 800}, "blue");
    GameObject* r2 = piece({800, 800}, "red");
    stroke({{200, 800}, {500, 800}, {900, 800}});
    EXPECT_EQ(bridge->selection().len(), 2);
    EXPECT_EQ(SceneLog::of("color_defined")[0].param, Value("blue"));
    EXPECT_EQ(SceneLog::of("item_used")[0].param, Value("LineSkill"));
    EXPECT_FALSE(bridge->get("enable").truthy());
    step_frames(30);
    EXPECT_FALSE(board->has(b1));
    EXPECT_FALSE(board->has(b2));
    EXPECT_TRUE(board->has(r1));
    EXPECT_TRUE(board->has(r2));
    EXPECT_EQ(SceneLog::count("link_remove_finish"), 1);
    EXPECT_EQ(board->actions(), 0);
    EXPECT_EQ(made("BombSugar") + made("CrossSugar") + made("LightningSugar"), 0);
}

TEST_F(LineSkillTest, ASinglePieceIsRemovedAndTheItemSpent) {
    GameObject* p = piece({540, 800});
    stroke({{540, 800}});
    EXPECT_EQ(SceneLog::count("item_used"), 1);
    step_frames(30);
    EXPECT_FALSE(board->has(p));
}

TEST_F(LineSkillTest, AStrokeThatStartsOnAColourfulPieceSkipsItUntilAColourIsTaken) {
    auto first = engine::make<testenv::StandInSpecial>("colorful");
    first->get_category().remove("special");
    first->set("color", "red");
    board->add(first.get(), {200, 800});
    piece({400, 800}, "red");
    auto later = engine::make<testenv::StandInSpecial>("colorful");
    later->get_category().remove("special");
    later->set("color", "red");
    board->add(later.get(), {600, 800});
    // The stroke has no point on the red piece at 400 or the colourful one at 600, so the path
    // between two touches must be searched as well. The first colourful piece is passed while no
    // colour is set; the red piece then sets it, and the later colourful one can join.
    stroke({{200, 800}, {700, 800}});
    ASSERT_EQ(bridge->selection().len(), 2);
    // Value lists count from 1, so index 2 is the second and last piece, unlike the log's vectors,
    // which count from 0.
    EXPECT_EQ(bridge->selection()[2].as<GameObject>(), later.get());
}

TEST_F(LineSkillTest, SixPiecesFarApartLeaveABombWhereTheSixthWas) {
    const engine::Vec2 spots[] = {{150, 400}, {900, 400}, {150, 900}, {900, 900}, {150, 1300}, {900, 1300}};
    for (const auto& s : spots) piece(s, "green");
    stroke({spots[0], spots[1], spots[2], spots[3], spots[4], spots[5]});
    EXPECT_EQ(bridge->selection().len(), 6);
    // Pieces go one after another and the bomb comes only at the end, so this waits longer than
    // the two-piece test does.
    step_frames(90);
    ASSERT_EQ(made("BombSugar"), 1);
    EXPECT_EQ(board->pieces().back()->position(), spots[5]);
}

TEST_F(LineSkillTest, AStrokeOnNothingDisarmsWithNoItemUsedAndNoKindLeftPending) {
    // Releasing with nothing selected disarms the bridge although no item was spent, whereas an
    // incomplete fixed stroke leaves it armed.
    stroke({{540, 800}, {600, 900}});
    EXPECT_EQ(SceneLog::count("item_used"), 0);
    EXPECT_FALSE(bridge->get("enable").truthy());
    EXPECT_EQ(pending(), "None");
}

TEST_F(LineSkillTest, AnIncompleteFixedStrokeIsDroppedStaysArmedAndLeavesNoKindPending) {
    bridge->set("mode", "fixed");
    bridge->set("sequence", Value::list({"a", "b", "c", "d"}));
    const engine::Vec2 spots[] = {{300, 800}, {400, 800}, {400, 900}, {300, 900}};
    const char* ids[] = {"a", "b", "c", "d"};
    std::vector<GameObject*> pieces;
    for (int i = 0; i < 4; ++i) {
        pieces.push_back(piece(spots[i], "yellow"));
        pieces.back()->set("id", ids[i]);
    }
    // Out of order, "c" is skipped; then the loop of four closes except for the last piece.
    send(bridge, "touch_down", at(300, 800));
    // This is the third id of the sequence while "b" is still due, so the selection stays at 1.
    // The moves after it visit b, c and d in order.
    send(bridge, "touch_move", at(400, 900));
    EXPECT_EQ(bridge->selection().len(), 1) << "a piece out of order is skipped";
    send(bridge, "touch_move", at(400, 800));
    send(bridge, "touch_move", at(400, 900));
    send(bridge, "touch_move", at(300, 900));
    ASSERT_EQ(bridge->selection().len(), 4);
    EXPECT_EQ(pending(), "CrossSugar") << "the closed loop of four decides a cross";
    // Lengthening the sequence after four pieces are selected makes the stroke one short at
    // release, with a cross already pending. That is the state in which a leftover kind could leak
    // into a later removal.
    bridge->set("sequence", Value::list({"a", "b", "c", "d", "e"}));
    send(bridge, "touch_up", at(300, 900));

    EXPECT_EQ(SceneLog::count("select_cancel"), 1);
    EXPECT_EQ(SceneLog::count("item_used"), 0);
    EXPECT_TRUE(bridge->get("enable").truthy());
    for (GameObject* p : pieces) EXPECT_EQ(p->get("state"), Value("normal"));
    EXPECT_EQ(pending(), "None") << "a dropped stroke leaves nothing for the next removal";

    // A later removal through the bridge's own generator makes nothing.
    SceneMail::to_scene("remove_finish", Value::list({pieces[0]}), Message::N_TUNNEL);
    // The finished removal is announced by hand with one of the dropped pieces; a kind still
    // pending would show up here as a cross.
    EXPECT_EQ(made("CrossSugar"), 0);
}

// Cancelling in mid-stroke has to undo what the touch did: the piece returns to "normal" and the
// chosen colour is withdrawn, besides the item being disarmed.
TEST_F(LineSkillTest, CancelDropsTheSelectionAndDisarms) {
    GameObject* p = piece({540, 800});
    send(bridge, "touch_down", at(540, 800));
    EXPECT_EQ(p->get("state"), Value("select"));
    send(bridge, "cancel");
    EXPECT_EQ(p->get("state"), Value("normal"));
    EXPECT_FALSE(bridge->get("enable").truthy());
    EXPECT_EQ(SceneLog::count("color_undefined"), 1);
}

}  // namespace
