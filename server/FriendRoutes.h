#pragma once
#include "RouteTable.h"

namespace server {

// friend/*: the friend list (the player's own record included), recommendations, search by id,
// unfriending, and invitations (a player names an inviter once).
class FriendRoutes {
public:
    static constexpr int kRecommended = 10;
    // Friends a player may have; the friend list answers them all, with the own record.
    static constexpr int kMaxFriends = 500;
    static void add(RouteTable& table);
};

}  // namespace server
