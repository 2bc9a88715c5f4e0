#pragma once
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "Database.h"
#include "RouteTable.h"

namespace server {

// The game's calls, answered from the database: one transaction a call, so a refused or failed
// call changes nothing. Safe to call from many threads at once.
//
//   GameService service(*db, [] { return std::time(nullptr); });
//   nlohmann::json answer = service.call("friend", "2028", {{"1", "10001"}});  // {"errCode": 0, "result": [...]}
class GameService {
public:
    // Seconds since the epoch; called from the server's threads.
    using Clock = std::function<int64_t()>;

    // zone_offset: seconds east of UTC of the server day; nothing: the machine's time zone.
    GameService(Database& db, Clock clock, std::optional<int> zone_offset = std::nullopt);

    // The answer {"errCode": n, "result": ...} to the method findex of module; never throws.
    nlohmann::json call(const std::string& module, const std::string& findex, const nlohmann::json& params);
    // The sandbox payment of a bill: {"errCode": 0, "result": {"bill", "state": "paid"}}, or a
    // refusal whose result still names the state ("failed", "cancelled") when the bill was open.
    nlohmann::json pay(const std::string& bill);

    // yyyymmdd of the server day holding t, and of the Monday that starts its week.
    int64_t day_of(int64_t t) const;
    int64_t week_of(int64_t t) const;
    int64_t now() const { return clock_(); }

    static nlohmann::json refusal(ErrCode code, const std::string& message);

private:
    Database& db_;
    Clock clock_;
    std::optional<int> zone_offset_;
    RouteTable routes_;
};

}  // namespace server
