#include "core/WeeklyAttempts.h"

#include <gtest/gtest.h>

#include "UI/Layer/WeeklyChallengeLayer.h"
#include "core/Player.h"
#include "support/ProfileTest.h"

namespace {

class WeeklyAttemptsTest : public testenv::ProfileTest {
protected:
    Player& p = Player::getInstance();
};

TEST_F(WeeklyAttemptsTest, ThreeWonLevelsWithoutAttemptsGiveTwoOnceThenFriendRequestsGiveOne) {
    p.set_player_weekly_challenge_today_challenge_num(1);
    WeeklyAttempts::count_won_level();  // attempts left: nothing counts
    EXPECT_EQ(p.get_player_weekly_challenge_go_to_play_times(), 0);

    p.set_player_weekly_challenge_today_challenge_num(0);
    WeeklyAttempts::count_friend_request();  // the levels come first
    EXPECT_EQ(p.get_player_weekly_challenge_add_friend_times(), 0);
    for (int i = 1; i <= 2; ++i) {
        WeeklyAttempts::count_won_level();
        EXPECT_EQ(p.get_player_weekly_challenge_go_to_play_times(), i);
    }
    clear_records();
    WeeklyAttempts::count_won_level();
    EXPECT_EQ(p.get_player_weekly_challenge_today_challenge_num(), 2);
    EXPECT_EQ(p.get_player_weekly_challenge_go_to_play_times(), -1);
    EXPECT_GE(events("weekgame_image_mark_event"), 1);

    p.set_player_weekly_challenge_today_challenge_num(0);
    WeeklyAttempts::count_won_level();  // earned today already
    EXPECT_EQ(p.get_player_weekly_challenge_today_challenge_num(), 0);
    for (int i = 0; i < 3; ++i) WeeklyAttempts::count_friend_request();
    EXPECT_EQ(p.get_player_weekly_challenge_today_challenge_num(), 1);
    EXPECT_EQ(p.get_player_weekly_challenge_add_friend_times(), -1);

    // Spent again the same day: further requests earn nothing until the daily reset.
    p.set_player_weekly_challenge_today_challenge_num(0);
    for (int i = 0; i < 6; ++i) WeeklyAttempts::count_friend_request();
    EXPECT_EQ(p.get_player_weekly_challenge_today_challenge_num(), 0);
    EXPECT_EQ(p.get_player_weekly_challenge_add_friend_times(), -1);
}

// Yesterday's earned marks hold nothing back on a new day, whether or not the weekly hub has been
// opened since: the day's wins and then its requests earn their attempts again.
TEST_F(WeeklyAttemptsTest, ANewDaysWinsAndRequestsCountBeforeTheHubIsOpened) {
    WeeklyChallengeLayer::apply_resets(static_cast<int64_t>(now_));
    p.set_player_weekly_challenge_go_to_play_times(-1);
    p.set_player_weekly_challenge_add_friend_times(-1);
    p.set_player_weekly_challenge_today_challenge_num(0);
    advance_clock(86400);
    for (int i = 0; i < 3; ++i) WeeklyAttempts::count_won_level();
    EXPECT_EQ(p.get_player_weekly_challenge_today_challenge_num(), 2);
    EXPECT_EQ(p.get_player_weekly_challenge_go_to_play_times(), -1);
    p.set_player_weekly_challenge_today_challenge_num(0);
    for (int i = 0; i < 3; ++i) WeeklyAttempts::count_friend_request();
    EXPECT_EQ(p.get_player_weekly_challenge_today_challenge_num(), 1);
    EXPECT_EQ(p.get_player_weekly_challenge_add_friend_times(), -1);
}

}  // namespace
