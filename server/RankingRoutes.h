#pragma once
#include "RouteTable.h"

namespace server {

// chapter/*, chapterMgr/* and seaVenture*/*: best stars and score per level with the friends' and
// the world's rankings of a level, and the weekly challenge's shells with its rankings of the week.
class RankingRoutes {
public:
    static constexpr int64_t kMaxLevel = 100000;
    static constexpr int64_t kMaxScore = 1000000000;
    static constexpr int64_t kMaxShellsPerRun = 100000;
    static constexpr int kListed = 100;
    static void add(RouteTable& table);
};

}  // namespace server
