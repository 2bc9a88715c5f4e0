/*
 * Runs countdown pieces on a test board by sending round_finish messages, and reads the outcome
 * from the piece's count_down property, from its visual's digits and body state, and from a
 * journal of messages. The TimingBombManager joins the board before a bomb is placed, so the bombs
 * of these tests enter a board that already counts rounds. The last test follows one piece through
 * removal, the factory's pool and reuse.
 */
#include "GameEx/Components/Sugars/TimingBombSugar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameEx/Components/Sugars/TimingBombManager.h"
#include "GameEx/Components/Visuals/TimingBombSugarVisual.h"
#include "GameEx/Foundations/ConfigManager.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "support/BoardTest.h"
#include "support/Journal.h"

using engine::Value;

namespace {

class TimingBombSugarTest : public testenv::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        manager = engine::make<TimingBombManager>();
        board->add_component(manager.get(), "timing_bomb_manager");
        // Two routes feed one journal: timingbomb_ready is caught by a component added to the
        // board, timing_bomb_explode by listening to the board. count() reads both the same way.
        board->add_component(journal.component({"timingbomb_ready"}).get(), "journal");
        journal.listen(*board, {"timing_bomb_explode"});
    }
    // Colour and count are set before the piece enters the board, because entering is the moment a
    // "random" colour is replaced by a drawn one.
    GameObject* bomb(int count_down, const char* color = "red") {
        GameObject* b = get("TimingBombSugar");
        b->set("color", color);
        b->set("count_down", count_down);
        board->add(b, {540, 700});
        return b;
    }
    void round_finish(const char* type) {
        board->send_message(MessagePool::get_free_ex("round_finish", type, Message::N_TUNNEL));
    }
    static TimingBombSugarVisual& visual(GameObject* b) {
        return *static_cast<TimingBombSugarVisual*>(b->get_component("visual"));
    }
    // Digit 1 holds the tens and digit 0 the units, so a count of 5 reads "05".
    static std::string shown(GameObject* b) {
        return visual(b).digit(1)->skin() + visual(b).digit(0)->skin();
    }

    testenv::Journal journal;
    engine::Ptr<TimingBombManager> manager;
};

}  // namespace

TEST_F(TimingBombSugarTest, OnlyPlayerRoundsCountAndTheThirdOfThreeExplodesOnce) {
    GameObject* b = bomb(3);
    // Two of these seven rounds are of type "player", which takes the count from 3 to 1; the other
    // five leave it alone.
    for (const char* type : {"player", "item", "game_start", "break", "clear", "bonus", "player"}) round_finish(type);
    EXPECT_EQ(b->get("count_down"), Value(1));
    EXPECT_EQ(journal.count("timing_bomb_explode"), 0);
    round_finish("player");
    EXPECT_EQ(journal.count("timing_bomb_explode"), 1);
    // The count goes on from 0 to -1 while the digits stay at "00", so the property and the
    // display differ from here on.
    round_finish("player");  // below 0 without a second explosion
    EXPECT_EQ(b->get("count_down"), Value(-1));
    EXPECT_EQ(journal.count("timing_bomb_explode"), 1);
    EXPECT_EQ(shown(b), "00");
    EXPECT_EQ(journal.count("timingbomb_ready"), 0);  // never came down onto 5
}

TEST_F(TimingBombSugarTest, TheDisplayBlinksFromTheDecrementThatLandsOnFive) {
    GameObject* b = bomb(11);
    EXPECT_EQ(shown(b), "11");
    // Six player rounds bring 11 down to exactly 5, the step that starts the blinking and sends
    // timingbomb_ready. The seventh, to 4, must not send it again.
    for (int i = 0; i < 6; ++i) round_finish("player");
    EXPECT_EQ(shown(b), "05");
    EXPECT_EQ(visual(b).body_state(), "shan");
    EXPECT_EQ(visual(b).body()->current_animation(0), "shan");
    EXPECT_EQ(journal.count("timingbomb_ready"), 1);
    round_finish("player");
    EXPECT_EQ(shown(b), "04");
    EXPECT_EQ(journal.count("timingbomb_ready"), 1);

    GameObject* set_low = bomb(5);
    EXPECT_EQ(visual(set_low).body_state(), "zhadan");  // a count set to 5 does not blink
}

TEST_F(TimingBombSugarTest, TheBombKeepsItsColourOutOfItsTagsAndDrawsARandomOneOnEntering) {
    GameObject* b = bomb(3, "green");
    EXPECT_FALSE(b->get_category().has("green"));
    EXPECT_TRUE(b->get_category().has("timing_bomb"));
    EXPECT_FALSE(b->get_category().has("tagged"));
    GameObject* r = bomb(3, "random");
    EXPECT_EQ(r->get("color"), Value("pink"));  // the default weights give pink only
    EXPECT_EQ(visual(r).body()->skin(), "pink");
}

TEST_F(TimingBombSugarTest, ARemovedBombCountsNoMoreAndAReusedOneStartsFromElevenOrItsConfig) {
    GameObject* b = bomb(3);
    round_finish("player");
    b->send_message(MessagePool::get_free_ex("start_remove", "", Message::N_TUNNEL));
    EXPECT_FALSE(board->has(b));
    EXPECT_FALSE(manager->has(b));
    round_finish("player");
    // The first round took 3 to 2. The second came after the removal, so the count still stands at
    // 2.
    EXPECT_EQ(b->get("count_down"), Value(2));

    // The removed piece has to be recycled before the factory can hand it out again. The pointer
    // check below makes sure that the values read afterwards belong to a reused piece and not to a
    // fresh one.
    ObjectFactory::get_instance().recycle();
    GameObject* again = get("TimingBombSugar");
    ASSERT_EQ(again, b);
    EXPECT_EQ(again->get("count_down"), Value(TimingBombSugar::kDefaultCountDown));
    EXPECT_EQ(shown(again), "11");
    EXPECT_EQ(visual(again).body_state(), "zhadan");

    // A second trip over the board and back into the pool, so that the next get() reads the
    // changed config value, 7, in place of the default.
    board->add(again, {540, 700});
    again->send_message(MessagePool::get_free_ex("start_remove", "", Message::N_TUNNEL));
    ObjectFactory::get_instance().recycle();
    ConfigManager::get_instance().change_property_by_key("TimingBombSugar", "count_down", 7);
    EXPECT_EQ(get("TimingBombSugar")->get("count_down"), Value(7));
}
