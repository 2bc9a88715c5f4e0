#include "core/WeeklyAttempts.h"

#include "core/Player.h"
#include "core/TalkingDataManager.h"

void WeeklyAttempts::count_won_level() {
    Player& p = Player::getInstance();
    const int won = p.get_player_weekly_challenge_go_to_play_times();
    if (p.get_player_weekly_challenge_today_challenge_num() != 0 || won < 0) return;
    if (won + 1 < kNeeded) {
        p.set_player_weekly_challenge_go_to_play_times(won + 1);
        return;
    }
    p.set_player_weekly_challenge_today_challenge_num(kForLevels);
    p.set_player_weekly_challenge_go_to_play_times(-1);
    TalkingDataManager::getInstance().send("周赛次数统计",
                                           engine::Value::record({{"玩家完成”通关三次“来获取周赛机会的次数", "次数"}}));
}

void WeeklyAttempts::count_friend_request() {
    Player& p = Player::getInstance();
    const int sent = p.get_player_weekly_challenge_add_friend_times();
    if (p.get_player_weekly_challenge_today_challenge_num() != 0 || p.get_player_weekly_challenge_go_to_play_times() >= 0 ||
        sent < 0)
        return;
    if (sent + 1 < kNeeded) {
        p.set_player_weekly_challenge_add_friend_times(sent + 1);
        return;
    }
    p.set_player_weekly_challenge_today_challenge_num(kForFriends);
    p.set_player_weekly_challenge_add_friend_times(-1);
    TalkingDataManager::getInstance().send("周赛次数统计",
                                           engine::Value::record({{"玩家完成”添加好友“来获取周赛机会的次数", "次数"}}));
}
