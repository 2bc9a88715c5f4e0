#pragma once

// The ways a player earns weekly-challenge attempts outside the weekly screens, while none is
// left: three won campaign levels give two (once a day), then three accepted friend requests
// give one (once a day). The weekly record's daily reset (the hub's, also applied here before a
// count) sets both counters back to 0; -1 marks a reward earned.
class WeeklyAttempts {
public:
    static constexpr int kNeeded = 3;
    static constexpr int kForLevels = 2;
    static constexpr int kForFriends = 1;

    // A won campaign level (the level-won screen).
    static void count_won_level();
    // A friend request the server accepted (the add-friends screen). Requests after the reward
    // was earned count for nothing until the daily reset.
    static void count_friend_request();
};
