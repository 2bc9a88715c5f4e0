#pragma once
#include "RouteTable.h"

namespace server {

// account/*, user/* and share/*: logins, names and avatars, the cloud archive, the day's gift
// counters and the share count.
class AccountRoutes {
public:
    static constexpr std::size_t kMaxAccount = 128;
    static constexpr std::size_t kMaxName = 96;  // bytes: 32 characters of Chinese text
    static constexpr std::size_t kMaxArchive = 64 * 1024;
    static constexpr std::size_t kMaxUrl = 1024;
    static constexpr int64_t kAvatars = 16;
    static void add(RouteTable& table);
};

}  // namespace server
