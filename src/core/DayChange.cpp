#include "core/DayChange.h"

namespace {
bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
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
    if (stored_date && day_of_year(*stored_date) == stored_day) return today.ordinal() > *stored_date;
    return today.day_of_year != stored_day;
}

bool DayChange::new_day_of_month(const engine::CalendarDate& today, int stored_day, std::optional<int64_t> stored_date) {
    if (stored_date && day_of_year(*stored_date) && *stored_date % 100 == stored_day)
        return today.ordinal() > *stored_date;
    return today.day != stored_day;
}

bool DayChange::new_week(const engine::CalendarDate& today, int stored_week, std::optional<int64_t> stored_week_date) {
    if (stored_week_date && *stored_week_date % 100 == stored_week && *stored_week_date % 100 <= 53)
        return today.week_ordinal() > *stored_week_date;
    return today.week != stored_week;
}
