/*
 * Checks when the add-move piece grants its moves and which colours it takes. The piece reads the
 * current section from the board's state, so each test sets that state, sends the removal message
 * and then looks at the open actions and the journal of "add_move" messages.
 */
#include "GameEx/Components/Sugars/AddMoveSugar.h"

#include <gtest/gtest.h>

#include <set>

#include "GameEx/Foundations/MessagePool.h"
#include "support/BoardTest.h"
#include "support/Journal.h"

using engine::Value;

namespace {

class AddMoveSugarTest : public testenv::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // The default section is one in which the moves are granted; the second test overwrites
        // it.
        board->add_property("state", "player_remove_section");
        journal.listen(*board, {"add_move"});
    }
    GameObject* piece() {
        GameObject* p = get("AddMoveSugar");
        p->set("dynamic", false);
        board->add(p, {300, 500});
        return p;
    }
    testenv::Journal journal;
};

}  // namespace

TEST_F(AddMoveSugarTest, RemovedInThePlayersRemovalItFliesFiveMovesToTheCounter) {
    GameObject* p = piece();
    p->send_message(MessagePool::get_free_ex("start_remove", "", Message::N_TUNNEL));
    EXPECT_FALSE(board->has(p));
    EXPECT_EQ(board->actions(), 1);  // the section waits for the landing
    ASSERT_TRUE(step_until([&] { return board->actions() == 0; }));
    EXPECT_EQ(journal.count("add_move"), 1);
}

TEST_F(AddMoveSugarTest, OutsideThePlayersAndItemsRemovalsItGivesNoMoves) {
    for (const char* section : {"start_skill_section", "skill_section", "boss_section", "clear_section"}) {
        SCOPED_TRACE(section);
        board->set("state", section);
        // Every section gets a new piece. No action may open, since nothing flies and the section
        // has nothing to wait for.
        piece()->send_message(MessagePool::get_free_ex("start_remove", "", Message::N_TUNNEL));
        EXPECT_EQ(board->actions(), 0);
    }
    EXPECT_EQ(journal.count("add_move"), 0);
}

TEST_F(AddMoveSugarTest, ItsColourIsNoTagAndTheDefaultsDrawOnlyBlueAndYellow) {
    std::set<std::string> drawn;
    // Forty pieces give both colours ample chance to turn up, so the exact set below can be
    // expected.
    for (int i = 0; i < 40; ++i) {
        GameObject* p = piece();
        drawn.insert(p->get("color").to_string());
        for (const char* color : {"red", "green", "blue", "yellow", "pink", "white"})
            EXPECT_FALSE(p->get_category().has(color));
        p->set("color", "random");
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"blue", "yellow"}));
}
