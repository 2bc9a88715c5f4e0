#include "core/WeeklyAttempts.h"

#include <functional>

#include "UI/Layer/WeeklyChallengeLayer.h"
#include "core/Player.h"
#include "core/TalkingDataManager.h"
#include "engine/platform/Clock.h"

namespace {
// One step of a counter toward its reward: below 0 it has been earned today.
void count(int counted, const std::function<void(int)>& store, int reward, const char* label) {
    if (counted < 0) return;
    if (counted + 1 < WeeklyAttempts::kNeeded) {
        store(counted + 1);
        return;
    }
    Player::getInstance().set_player_weekly_challenge_today_challenge_num(reward);
    store(-1);
    TalkingDataManager::getInstance().send("周赛次数统计", engine::Value::record({{label, "次数"}}));
}

// The counters are the day's: the weekly record's resets are due before its marks are read, also
// on a day the weekly hub has not been opened yet.
void catch_up() { WeeklyChallengeLayer::apply_resets(engine::Clock::instance().now_seconds()); }
}  // namespace

void WeeklyAttempts::count_won_level() {
    catch_up();
    Player& p = Player::getInstance();
    if (p.get_player_weekly_challenge_today_challenge_num() != 0) return;
    count(p.get_player_weekly_challenge_go_to_play_times(),
          [&p](int n) { p.set_player_weekly_challenge_go_to_play_times(n); }, kForLevels,
          "玩家完成”通关三次“来获取周赛机会的次数");
}

void WeeklyAttempts::count_friend_request() {
    catch_up();
    Player& p = Player::getInstance();
    if (p.get_player_weekly_challenge_today_challenge_num() != 0 || p.get_player_weekly_challenge_go_to_play_times() >= 0)
        return;
    count(p.get_player_weekly_challenge_add_friend_times(),
          [&p](int n) { p.set_player_weekly_challenge_add_friend_times(n); }, kForFriends,
          "玩家完成”添加好友“来获取周赛机会的次数");
}
