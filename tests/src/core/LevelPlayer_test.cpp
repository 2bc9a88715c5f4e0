/*
 * Checks how LevelPlayer works on the player's profile: what leaving a level does to energy and
 * the failure count, and how item stock follows the bag. The tests set the run's state through
 * LevelPlayer or Player, call the pause layer's leave rule directly, and read the result back from
 * Player.
 */
#include "core/LevelPlayer.h"

#include <gtest/gtest.h>

#include "UI/Layer/PauseLayer.h"
#include "core/Mission_Data.h"
#include "core/Player.h"
#include "support/ProfileTest.h"

namespace {

// The leave rule on the signed-in player's profile.
class LevelPlayerProfileTest : public testenv::ProfileTest {
protected:
    // The base fixture goes first because the next lines work on its profile. Level 1 has to match
    // the level that mission() looks up, or the failure counts would be read from another mission.
    void SetUp() override {
        ProfileTest::SetUp();
        LevelPlayer::get().use_profile();
        Player::getInstance().set_player_current_level(1);
    }
    // LevelPlayer outlives the test, so it is reset while the profile fixture is still up.
    void TearDown() override {
        LevelPlayer::get().reset();
        ProfileTest::TearDown();
    }
    std::string mission() const { return Mission_Data::getInstance().get_mission_info_by_level(1).get("mission_id").to_string(); }
};

TEST_F(LevelPlayerProfileTest, LeavingAnUntouchedBoardGivesTheRunsEnergyBackUpToTheMaximum) {
    Player& p = Player::getInstance();
    p.set_is_player_handle_in_game(false);
    LevelPlayer::get().set_power_spent_at_start(true);  // started from the level information screen
    // Five below the maximum leaves room for the refund; the exact sum holds only while a run
    // costs no more than that.
    const int start = p.get_player_max_power() - 5;
    p.set_player_power(start);
    PauseLayer::apply_leave_rule(PauseLayer::Leave::Exit);
    EXPECT_EQ(p.get_player_power(), start + p.get_play_once_need_power());
    // With one point of room, the refund has to stop at the maximum.
    p.set_player_power(p.get_player_max_power() - 1);
    PauseLayer::apply_leave_rule(PauseLayer::Leave::Exit);
    EXPECT_EQ(p.get_player_power(), p.get_player_max_power());
    EXPECT_FALSE(p.get_player_mission_fail_times(mission()).value_or(0));
}

TEST_F(LevelPlayerProfileTest, LeavingATouchedBoardCountsOneFailureAndGivesNoEnergy) {
    Player& p = Player::getInstance();
    LevelPlayer::get().set_handled_in_game(true);
    EXPECT_TRUE(p.get_is_player_handle_in_game()) << "the run flag is the profile's";
    const int start = p.get_player_max_power() - 5;
    p.set_player_power(start);
    // The count is compared with its earlier value, and a mission with no entry yet counts as 0.
    const int before = p.get_player_mission_fail_times(mission()).value_or(0);
    PauseLayer::apply_leave_rule(PauseLayer::Leave::Exit);
    EXPECT_EQ(p.get_player_power(), start);
    EXPECT_EQ(p.get_player_mission_fail_times(mission()).value_or(0), before + 1);
}

TEST_F(LevelPlayerProfileTest, ItemStockIsTheBagsAndAUseTakesFromIt) {
    Player& p = Player::getInstance();
    const int before = LevelPlayer::get().bag_count("item_301");
    p.add_player_bag_info_by_id("item_301", 2);
    EXPECT_EQ(LevelPlayer::get().bag_count("item_301"), before + 2);
    // The amount is a signed change: two added and one used leaves before + 1.
    LevelPlayer::get().use_bag_item("item_301", -1);
    EXPECT_EQ(LevelPlayer::get().bag_count("item_301"), before + 1);
}

}  // namespace
