#pragma once
#include <optional>
#include <string>

// The reward of a share from a result screen: the row of "share_reward_info" at the day's share
// number. Each paid share moves the day on to the next, smaller row; after the last row there is
// none until the hub's daily reset.
//
//   if (auto reward = ShareReward::today()) badge(reward->picture, reward->item_num);
//   ... on the share's success: reward->pay();
struct ShareReward {
    std::string item_id;
    int item_num = 0;
    std::string picture;

    // Today's row, or none once the day's rewarded shares are used up.
    static std::optional<ShareReward> today();
    // Counts the share (saved), reports it and grants the item through the profile.
    void pay() const;
};
