#include "core/ServerTime.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string_view>

namespace {
constexpr int64_t kTenYears = 10LL * 365 * 86400 + 3 * 86400;  // with their leap days
// 2026-12-28, the day this window was drawn: no server of the game answered before it. A fixed
// day, so a clock that tests or a device set stays inside as builds get newer.
constexpr int64_t kFirstDay = 1798416000;

// Midnight (UTC) of the day the compiler saw this file: "Mmm dd yyyy".
int64_t build_day() {
    constexpr std::string_view kDate = __DATE__;
    constexpr std::string_view kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const unsigned month = static_cast<unsigned>(kMonths.find(kDate.substr(0, 3)) / 3 + 1);
    const unsigned day = static_cast<unsigned>((kDate[4] == ' ' ? 0 : kDate[4] - '0') * 10 + (kDate[5] - '0'));
    int year = 0;
    for (char c : kDate.substr(7)) year = year * 10 + (c - '0');
    const std::chrono::sys_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    return std::chrono::duration_cast<std::chrono::seconds>(date.time_since_epoch()).count();
}
}  // namespace

int64_t ServerTime::earliest() { return kFirstDay; }

int64_t ServerTime::latest() {
    static const int64_t last = std::max(build_day(), kFirstDay) + kTenYears;
    return last;
}

std::optional<int64_t> ServerTime::from_answer(const engine::Value& result) {
    if (!result.is_numeric()) return std::nullopt;
    const double t = result.to_number();
    // NaN fails both comparisons.
    if (!(t >= static_cast<double>(earliest()) && t <= static_cast<double>(latest()))) return std::nullopt;
    return static_cast<int64_t>(t);
}
