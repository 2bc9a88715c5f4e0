/*
 * Tests when a reward bag may drop onto the board and what its leaving sets off. The fixture
 * installs the manager as a board component and sends "drop_bag" messages carrying the moves left;
 * the results are read from the pieces on the board, the manager's state and the global
 * open_reward_bag flag. The globals outlive a test, so the fixture resets them both before and
 * after.
 */
#include "GameEx/Components/Sugars/RewardBagSugarManager.h"

#include <gtest/gtest.h>

#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/MessagePool.h"
#include "core/ProcessRandom.h"
#include "support/BoardTest.h"

using engine::Value;

namespace {

class RewardBagSugarManagerTest : public testenv::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        board->scene().add_unretained_child(board.get());  // the bag's opening is a timed action of the scene
        manager = engine::make<RewardBagSugarManager>();
        board->add_component(manager.get(), "reward_bag_manager");
        GameGlobals::get().bonus = false;
        GameGlobals::get().open_reward_bag = false;
    }
    void TearDown() override {
        GameGlobals::get().open_reward_bag = false;
        GameGlobals::get().bonus = false;
        BoardTest::TearDown();
    }
    void drop(int moves_left) {
        board->send_message(MessagePool::get_free_ex("drop_bag", moves_left, Message::N_TUNNEL));
    }
    int bags() {
        int n = 0;
        for (const auto& p : board->pieces()) n += p->get_category().has("reward_bag");
        return n;
    }
    engine::Ptr<RewardBagSugarManager> manager;
};

}  // namespace

TEST_F(RewardBagSugarManagerTest, ABagDropsOnlyInTheLastFiveMovesAndOncePerPlay) {
    manager->set("level", 12);
    ASSERT_EQ(manager->left_step(), 5);
    ProcessRandom::seed(7);
    // Thirty down to six moves left gives 25 chances outside the window of five, and none of them
    // may yield a bag.
    for (int moves = 30; moves > 5; --moves) drop(moves);
    EXPECT_EQ(bags(), 0);
    for (int round = 0; round < 40; ++round) drop(5);  // an even chance a round
    EXPECT_EQ(bags(), 1);
    EXPECT_TRUE(manager->dropped());
    EXPECT_EQ(board->actions(), 0);
}

TEST_F(RewardBagSugarManagerTest, LevelsWithoutARowNeverDropABag) {
    // The drops below are sent with 0 moves left, so it is the missing step value, not too early a
    // move, that keeps the bag away.
    for (int level : {0, -3, 161}) {
        SCOPED_TRACE(level);
        manager->set("level", level);
        EXPECT_FALSE(manager->left_step().has_value());
        for (int round = 0; round < 20; ++round) drop(0);
        EXPECT_EQ(bags(), 0);
    }
}

TEST_F(RewardBagSugarManagerTest, TheDrawUsesTheGeneralGeneratorAndLeavesTheLevelsDrawsAlone) {
    manager->set("level", 1);
    // Draws from a copy, so the level's own generator does not advance. The same range drawn from
    // it at the end must give the same number, which a drop using that generator would have
    // shifted.
    const double level_draw_before = [] {
        auto copy = *GameGlobals::get().RandomGenerator;
        return copy.rand(0, 1000000);
    }();
    ProcessRandom::seed(11);
    for (int round = 0; round < 40 && !manager->dropped(); ++round) drop(3);
    EXPECT_TRUE(manager->dropped());
    EXPECT_EQ(GameGlobals::get().RandomGenerator->rand(0, 1000000), level_draw_before);
}

TEST_F(RewardBagSugarManagerTest, ABagLeavingTheBoardOpensTheOfferOutsideTheBonusOnly) {
    GameObject* bag = get("RewardBagSugar");
    board->add(bag, {540, 700});
    GameGlobals::get().bonus = true;
    board->send_message(MessagePool::get_free_ex("remove_sugar_silent", Value(bag), Message::N_TUNNEL));
    EXPECT_FALSE(GameGlobals::get().open_reward_bag);
    GameGlobals::get().bonus = false;
    GameObject* other = get("RewardBagSugar");
    board->add(other, {540, 700});
    other->send_message(MessagePool::get_free_ex("start_remove", "", Message::N_TUNNEL));
    // This removal takes time, so frames are stepped until the piece has left, and the flag is
    // read after that.
    ASSERT_TRUE(step_until([&] { return !board->has(other); }));
    EXPECT_TRUE(GameGlobals::get().open_reward_bag);
}
