/*
 * Runs a game call from its route number to its JSON answer. call finds the route, checks the
 * parameters, fixes the time and runs the handler in a transaction; pay does the same for a bill
 * without a route. Exceptions are caught outside the transaction, so its work is rolled back
 * before they become an error code. The calendar helpers give the day and week numbers that
 * handlers store and compare.
 */
#include "GameService.h"

#include <charconv>
#include <ctime>

#include "AccountRoutes.h"
#include "FriendRoutes.h"
#include "MessageRoutes.h"
#include "RankingRoutes.h"
#include "StoreRoutes.h"

namespace server {

GameService::GameService(Database& db, Clock clock, std::optional<int> zone_offset)
    : db_(db), clock_(std::move(clock)), zone_offset_(zone_offset) {
    // Routes are added only here; call just looks them up, from many threads at once.
    AccountRoutes::add(routes_);
    MessageRoutes::add(routes_);
    FriendRoutes::add(routes_);
    RankingRoutes::add(routes_);
    StoreRoutes::add(routes_);
}

namespace {
std::tm calendar(int64_t t, const std::optional<int>& zone) {
    std::tm tm{};
    // With a fixed zone the offset is added first and the sum read as UTC: for 28800, t = 0 gives
    // 08:00 on 1 January 1970.
    std::time_t s = static_cast<std::time_t>(t + (zone ? *zone : 0));
    if (zone) gmtime_r(&s, &tm);
    else localtime_r(&s, &tm);
    return tm;
}
// tm_year counts from 1900 and tm_mon from 0, so 5 March 2024 becomes 20240305.
int64_t ordinal(const std::tm& tm) { return (tm.tm_year + 1900) * 10000LL + (tm.tm_mon + 1) * 100 + tm.tm_mday; }
}  // namespace

int64_t GameService::day_of(int64_t t) const { return ordinal(calendar(t, zone_offset_)); }

int64_t GameService::week_of(int64_t t) const {
    int weekday = calendar(t, zone_offset_).tm_wday;  // 0 Sunday
    // Monday (1) gives 0, Wednesday (3) gives 2 and Sunday (0) gives 6, the last day of its week.
    int back = (weekday + 6) % 7;                     // days since Monday
    // Noon keeps a day's step clear of a daylight-saving hour.
    std::tm day = calendar(t, zone_offset_);
    // At 15:20:10 this takes off 3 hours, 20 minutes and 10 seconds; before noon the hour term
    // adds instead.
    int64_t noon = t - (day.tm_hour - 12) * 3600 - day.tm_min * 60 - day.tm_sec;
    return ordinal(calendar(noon - back * 86400LL, zone_offset_));
}

nlohmann::json GameService::refusal(ErrCode code, const std::string& message) {
    return {{"errCode", static_cast<int>(code)}, {"result", nullptr}, {"msg", message}};
}

nlohmann::json GameService::call(const std::string& module, const std::string& findex, const nlohmann::json& params) {
    int id = 0;
    // The whole text must be a number: "2028x" and "" find no route.
    auto [end, ec] = std::from_chars(findex.data(), findex.data() + findex.size(), id);
    const RouteTable::Route* route = ec == std::errc() && end == findex.data() + findex.size()
                                         ? routes_.find(module, id)
                                         : nullptr;
    if (!route || !route->handler) return refusal(ErrCode::NoRoute, "no method " + module + "/" + findex);
    if (!Params::well_formed(params)) return refusal(ErrCode::BadRequest, "the parameters are not an object");
    Params p(params);
    try {
        nlohmann::json result;
        // The clock is read once, so now, day and week agree even when the call runs across
        // midnight.
        int64_t now = clock_();
        int64_t day = day_of(now), week = week_of(now);
        auto work = [&](Connection& c) {
            Call call{c, p, now, day, week};
            // Assigned whole, so a backend that runs work again replaces the earlier result.
            result = route->handler(call);
        };
        if (route->reads_only) db_.read(work);
        else db_.transaction(work);
        return {{"errCode", 0}, {"result", std::move(result)}};
    } catch (const Refusal& r) {
        return refusal(r.code, r.what());
    } catch (const std::exception& e) {
        return refusal(ErrCode::ServerError, e.what());
    }
}

nlohmann::json GameService::pay(const std::string& bill) {
    try {
        std::string state;
        // A state other than "paid" is returned, not thrown, so what the payment wrote is still
        // committed.
        db_.transaction([&](Connection& c) { state = StoreRoutes::pay(c, bill, clock_()); });
        nlohmann::json result = {{"bill", bill}, {"state", state}};
        if (state == "paid") return {{"errCode", 0}, {"result", result}};
        nlohmann::json answer = refusal(ErrCode::PaymentRefused, "the payment was " + state);
        answer["result"] = result;
        return answer;
    } catch (const Refusal& r) {
        return refusal(r.code, r.what());
    } catch (const std::exception& e) {
        return refusal(ErrCode::ServerError, e.what());
    }
}

}  // namespace server
