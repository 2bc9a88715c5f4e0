/*
 * Checks when a key is collected, when it is left alone, and how a panda takes its hits. A key is
 * only put in place and given time, since it looks for the bottom by itself, while the panda is
 * driven by messages. The journal writes what a board component hears and what a board listener
 * hears into one list, so their order can be compared across both. Entries pile up, so each test
 * clears them before the step it judges.
 */
#include "GameEx/Components/Sugars/KeySugar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameEx/Foundations/MessagePool.h"
#include "support/BoardTest.h"
#include "support/Journal.h"

using engine::Value;
using Names = std::vector<std::string>;

namespace {

class KeySugarTest : public testenv::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        board->add_component(journal.component({"remove_sugar", "cake_remove", "blast_finale"}).get(), "journal");
        journal.listen(*board, {"self_remove_finish"});
    }
    // A static wall at the bottom of the board, tagged "bottom" when asked.
    GameObject* wall(bool bottom) {
        GameObject* w = get("BarrierSugar");
        w->set("width", 900);
        w->set("height", 40);
        if (bottom) w->get_category().add("bottom");
        board->add(w, {540, 300});
        return w;
    }
    GameObject* key_at(double y) {
        GameObject* k = get("KeySugar");
        k->set("dynamic", false);  // held still: the test moves it
        board->add(k, {540, y});
        return k;
    }

    testenv::Journal journal;
};

}  // namespace

TEST_F(KeySugarTest, AKeyWhoseCircleReachesTheBottomIsCollectedWithinOnePoll) {
    wall(true);
    // The wall's top is at 300 + 20 = 320, so this key starts 580 above it, far outside its radius
    // of 103.
    GameObject* key = key_at(900);
    step_frames(30);
    EXPECT_TRUE(board->has(key));
    key->set_position({540, 300 + 20 + 90});  // the select radius of 103 reaches the wall
    journal.entries.clear();
    step_frames(7);  // 0.1 s and a frame
    EXPECT_FALSE(board->has(key));
    EXPECT_EQ(journal.entries, (Names{"remove_sugar", "cake_remove", "self_remove_finish"}));
    step_frames(30);
    EXPECT_EQ(journal.count("remove_sugar"), 1);  // it polls no more
}

TEST_F(KeySugarTest, AnObjectWithoutTheBottomTagOrAKeyOffTheBoardCollectsNothing) {
    wall(false);
    GameObject* key = key_at(300 + 20 + 90);
    step_frames(30);
    EXPECT_TRUE(board->has(key));
    // Takes the key off the board by message, so the tagged wall added next, although within
    // reach, must find nobody polling.
    board->send_message(MessagePool::get_free_ex("remove_sugar", key, Message::N_TUNNEL));
    wall(true);
    journal.entries.clear();
    step_frames(30);
    EXPECT_TRUE(journal.entries.empty());
}

TEST_F(KeySugarTest, APandaGoesOnlyByAHitNoFenceAbsorbedAndReportsItsFinaleFirst) {
    GameObject* panda = get("PandaSugar");
    board->add(panda, {540, 700});
    panda->send_message(MessagePool::get_free_ex("select"));
    EXPECT_EQ(panda->get("state"), Value("normal"));
    panda->set("fenced", true);  // no such property: nothing happens
    get("FenceSugar")->send_message(MessagePool::get_free_ex("append_to", panda, Message::N_TUNNEL));
    // The fence absorbs this first hit and is used up by it, which is why the same message removes
    // the panda the second time.
    panda->send_message(MessagePool::get_free_ex("start_remove", "", Message::N_TUNNEL));
    EXPECT_TRUE(board->has(panda));
    journal.entries.clear();
    panda->send_message(MessagePool::get_free_ex("start_remove", "", Message::N_TUNNEL));
    EXPECT_FALSE(board->has(panda));
    EXPECT_EQ(journal.entries, (Names{"blast_finale", "remove_sugar"}));
}
