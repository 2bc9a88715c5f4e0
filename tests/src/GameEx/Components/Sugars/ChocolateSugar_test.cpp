/*
 * Checks how chocolate spreads over the board and how it is taken off. The fixture puts the
 * chocolate and fracture managers on a board, with a journal that counts the spread and affect
 * messages. Tests place pieces, drive a round with round_start followed by affect_start, and read
 * the outcome from the board's pieces, the messages it received and its number of open actions. A
 * removal reported between those two messages cancels the spread of that round, so the order in
 * which a test sends them matters.
 */
#include "GameEx/Components/Sugars/ChocolateSugar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameEx/Components/Sugars/ChocolateSugarManager.h"
#include "GameEx/Components/Sugars/FractureManager.h"
#include "GameEx/Foundations/MessagePool.h"
#include "support/BoardTest.h"
#include "support/Journal.h"
#include "engine/events/EventRouter.h"
#include "engine/scene/Director.h"

using engine::Value;
using engine::Vec2;

namespace {

class ChocolateSugarTest : public testenv::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // The handle from make is a temporary that ends with the statement, so from here on the
        // component depends on the board keeping it.
        board->add_component(engine::make<ChocolateSugarManager>().get(), "chocolate_manager");
        board->add_component(engine::make<FractureManager>().get(), "fracture_manager");
        board->add_component(journal.component({"chocolate_spread", "chocolate_affect"}).get(), "journal");
    }
    GameObject* place(const char* key, const Vec2& at) {
        GameObject* p = get(key);
        board->add(p, at);
        return p;
    }
    void tell(const char* name, const Value& param = "") {
        board->send_message(MessagePool::get_free_ex(name, param, Message::N_TUNNEL));
    }
    // A player round up to its affect section.
    void round() {
        // round_start has to come first: it begins a fresh round, in which a removal reported
        // during an earlier one no longer holds back the spread at affect_start.
        tell("round_start", "player");
        tell("affect_start");
    }
    std::vector<GameObject*> chocolates() const {
        std::vector<GameObject*> out;
        for (const auto& p : board->pieces())
            if (p->get_category().has("chocolate")) out.push_back(p.get());
        return out;
    }

    testenv::Journal journal;
};

}  // namespace

TEST_F(ChocolateSugarTest, ARoundWithoutChocolateRemovalEatsOneNeighbourAndHoldsTheRound) {
    place("ChocolateSugar", {540, 700});
    GameObject* prey = place("NormalSugar", {540 + 62 + 50, 700});
    round();
    EXPECT_FALSE(board->has(prey));
    ASSERT_EQ(board->received("remove_sugar_silent").size(), 1u);
    EXPECT_TRUE(board->received("remove_sugar").empty());
    ASSERT_EQ(chocolates().size(), 2u);
    // Index 1 relies on the board listing pieces in the order they were added, the original
    // chocolate first. The size check above is an ASSERT because this access needs a second
    // element.
    GameObject* grown = chocolates()[1];
    EXPECT_EQ(grown->position(), Vec2(540 + 62 + 50, 700));
    EXPECT_EQ(grown->get("layers"), Value(1));
    EXPECT_EQ(journal.count("chocolate_spread"), 1);
    EXPECT_EQ(journal.count("chocolate_affect"), 1);
    EXPECT_EQ(board->actions(), 1);
    board->scene().add_unretained_child(board.get());  // the hold runs as an action of the scene object
    // 80 frames cover the 1.2 s hold as long as a frame lasts at least 0.015 s.
    step_frames(80);  // 1.2 s later the round goes on
    EXPECT_EQ(board->actions(), 0);
}

TEST_F(ChocolateSugarTest, ARoundThatRemovedAChocolateHasNoSpreadAndTheNextOneHas) {
    GameObject* victim = place("ChocolateSugar", {300, 700});
    place("ChocolateSugar", {700, 700});
    place("NormalSugar", {700 + 62 + 50, 700});
    for (const char* removal : {"remove_sugar", "remove_sugar_silent"}) {
        tell("round_start", "player");
        // The first pass reports the chocolate placed above; victim is then null, so the second
        // pass places a new one at y 1000 and reports that through the silent message. Both kinds
        // of removal must stop the spread.
        GameObject* gone = victim ? victim : place("ChocolateSugar", {300, 1000});
        tell(removal, Value(gone));
        victim = nullptr;
        tell("affect_start");
        EXPECT_EQ(journal.count("chocolate_affect"), 0) << removal;
    }
    round();
    EXPECT_EQ(journal.count("chocolate_affect"), 1);
}

TEST_F(ChocolateSugarTest, OnlyOrdinaryPiecesAtRestAreEatenAndAtMostOneChocolateSpreads) {
    place("ChocolateSugar", {300, 700});
    place("ChocolateSugar", {780, 700});
    // The spots are 412 and 668, each 112 from its chocolate. The two chocolates stand 480 apart,
    // so a piece next to one is 368 away from the other and counts as a neighbour of one alone.
    const Vec2 left{300 + 62 + 50, 700}, right{780 - 62 - 50, 700};
    std::vector<GameObject*> spared = {place("TimingBombSugar", left), place("PandaSugar", {300, 700 + 112})};
    GameObject* fenced = place("NormalSugar", {300 - 112, 700});
    fenced->set("fenced", true);
    GameObject* selected = place("NormalSugar", {300, 700 - 112});
    selected->send_message(MessagePool::get_free_ex("select"));
    round();
    EXPECT_EQ(journal.count("chocolate_affect"), 0);
    for (GameObject* p : {spared[0], spared[1], fenced, selected}) EXPECT_TRUE(board->has(p));

    // Both new pieces, at 668 and 892, are 112 from the chocolate at 780, which had no neighbour
    // in the first round. Exactly one may be eaten, giving three chocolates.
    GameObject* one = place("NormalSugar", right);
    GameObject* other = place("NormalSugar", {780 + 112, 700});
    round();
    EXPECT_EQ(journal.count("chocolate_affect"), 1);
    EXPECT_EQ(chocolates().size(), 3u);
    EXPECT_NE(board->has(one), board->has(other));  // one spread a round
}

TEST_F(ChocolateSugarTest, AChocolateOfTwoLayersGoesAtTheSecondHitAndTellsTheTutorial) {
    int told = 0;
    auto& events = engine::Director::instance().event_dispatcher();
    // The lambda refers to the local told while the dispatcher belongs to the Director singleton,
    // so the listener must be removed before the test returns. The checks in between are EXPECTs,
    // which carry on after a failure and still reach that removal.
    auto listener = events.add_custom_listener("SUGAR_REMOVE", [&](engine::EventCustom&) { ++told; });
    GameObject* chocolate = place("ChocolateSugar", {540, 700});
    chocolate->set("layers", 2);
    chocolate->send_message(MessagePool::get_free_ex("start_remove", "", Message::N_TUNNEL));
    EXPECT_EQ(chocolate->get("layers"), Value(1));
    EXPECT_TRUE(board->has(chocolate));
    chocolate->send_message(MessagePool::get_free_ex("start_remove", "", Message::N_TUNNEL));
    EXPECT_FALSE(board->has(chocolate));
    EXPECT_EQ(board->received("remove_sugar").size(), 1u);
    EXPECT_EQ(told, 1);
    events.remove_listener(listener);
}
