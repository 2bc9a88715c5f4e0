#pragma once
#include "RouteTable.h"

namespace server {

// message/*: friend requests, energy gifts and requests between friends with their day limits,
// system mail with rewards claimed once, and the server time.
class MessageRoutes {
public:
    static constexpr int64_t kFriendRequest = 1, kEnergyGift = 2, kEnergyRequest = 3;
    static constexpr int64_t kMailReward = 1, kMailNotice = 2;
    // Energy gifts a player may give, and take, a server day.
    static constexpr int64_t kSentPerDay = 20, kTakenPerDay = 10;
    static constexpr int kListed = 100;
    static void add(RouteTable& table);
};

}  // namespace server
