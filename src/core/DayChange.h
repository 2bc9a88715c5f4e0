#pragma once
#include <cstdint>
#include <optional>

#include "engine/platform/Clock.h"

// When a daily, monthly or weekly reset applies. The stored calendar numbers (day of the year,
// day of the month, week of the year) stay as the saves and the cloud copy know them; beside
// each, the full date of the last reset decides: a reset applies when today is later. When that
// date is missing, or no longer names the stored number (an older save, a cloud copy, a hand
// edit), a number that differs from today's decides.
class DayChange {
public:
    // stored_date: yyyymmdd of the last reset.
    static bool new_day_of_year(const engine::CalendarDate& today, int stored_day, std::optional<int64_t> stored_date);
    static bool new_day_of_month(const engine::CalendarDate& today, int stored_day, std::optional<int64_t> stored_date);
    // stored_week: yyyyww of the last reset (Monday-based weeks, as CalendarDate::week_ordinal).
    static bool new_week(const engine::CalendarDate& today, int stored_week, std::optional<int64_t> stored_week_date);

    // Day of the year (1..366) of a date yyyymmdd; nothing when it names no real day.
    static std::optional<int> day_of_year(int64_t yyyymmdd);
};
