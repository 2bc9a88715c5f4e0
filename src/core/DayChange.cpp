/*
 * Decides whether a reset is due by comparing today with the saved counter and the full date kept
 * beside it. A full date counts only while it still names the saved counter; otherwise the check
 * falls back to plain inequality of the counters. All functions are static and keep no state, so
 * the caller stores the new values after a reset.
 */
#include "core/DayChange.h"

#include <chrono>

namespace {
bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Week 0 (the days before a year's first Monday) belongs to the week that began on the last
// Monday of the year before: the same challenge week, under that year's last number.
int64_t week_key(int64_t yyyyww) {
    // Only week 0 is rewritten. For 202500, y is 2024, whose December 31 is a Tuesday (wd 2) with
    // yday 365, so (365 + 7 - 1) / 7 = 53 and the key is 202453.
    if (yyyyww % 100 != 0) return yyyyww;
    const int y = static_cast<int>(yyyyww / 100) - 1;
    const unsigned wd = std::chrono::weekday(std::chrono::sys_days(std::chrono::year(y) / 12 / 31)).c_encoding();
    const int yday = leap(y) ? 365 : 364;
    return y * 100LL + (yday + 7 - static_cast<int>(wd + 6) % 7) / 7;
}
}  // namespace

std::optional<int> DayChange::day_of_year(int64_t yyyymmdd) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int y = static_cast<int>(yyyymmdd / 10000), m = static_cast<int>(yyyymmdd / 100 % 100),
        d = static_cast<int>(yyyymmdd % 100);
    if (y < 1 || m < 1 || m > 12 || d < 1) return std::nullopt;
    int in_month = kDays[m - 1] + (m == 2 && leap(y) ? 1 : 0);
    if (d > in_month) return std::nullopt;
    int n = d;
    for (int i = 0; i < m - 1; ++i) n += kDays[i] + (i == 1 && leap(y) ? 1 : 0);
    return n;
}

bool DayChange::new_day_of_year(const engine::CalendarDate& today, int stored_day, std::optional<int64_t> stored_date) {
    // An invalid date gives nullopt, which equals no day number. With a matching date, a clock set
    // back does not trigger a reset, although the numbers differ.
    if (stored_date && day_of_year(*stored_date) == stored_day) return today.ordinal() > *stored_date;
    return today.day_of_year != stored_day;
}

bool DayChange::new_day_of_month(const engine::CalendarDate& today, int stored_day, std::optional<int64_t> stored_date) {
    // The last two digits alone would let 20241331 match day 31, so the date must also be a real
    // one.
    if (stored_date && day_of_year(*stored_date) && *stored_date % 100 == stored_day)
        return today.ordinal() > *stored_date;
    return today.day != stored_day;
}

bool DayChange::new_week(const engine::CalendarDate& today, int stored_week, std::optional<int64_t> stored_week_date) {
    if (stored_week_date && *stored_week_date % 100 == stored_week && *stored_week_date % 100 <= 53)
        return week_key(today.week_ordinal()) > week_key(*stored_week_date);
    return today.week != stored_week;
}
