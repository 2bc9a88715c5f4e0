#pragma once
#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

// A day of the local calendar.
struct CalendarDate {
    int year = 0;
    int month = 0;        // 1..12
    int day = 0;          // day of the month, 1..31
    int day_of_year = 0;  // 1..366
    int weekday = 0;      // 0 Sunday .. 6 Saturday
    int week = 0;         // Monday-based week of the year ("%W"): 0 before the first Monday
    int seconds_of_day = 0;  // 0..86399 (86400 in a leap second): time since local midnight

    // yyyymmdd, which orders dates like the calendar does.
    int64_t ordinal() const { return year * 10000LL + month * 100 + day; }
    // The Monday-based week with its year (yyyyww), ordered like the weeks.
    int64_t week_ordinal() const { return year * 100LL + week; }
};

// The one source of wall-clock time and local dates. Tests and replays install their own
// source and a fixed zone so that every run sees the same clock.
class Clock {
public:
    static Clock& instance();

    // Seconds since the Unix epoch, fractions included.
    double now() const;
    // Whole seconds since the epoch, rounded down.
    int64_t now_seconds() const;
    // The local calendar day of a time in seconds since the epoch.
    CalendarDate local_date(int64_t seconds) const;
    CalendarDate today() const { return local_date(now_seconds()); }

    using Source = std::function<double()>;
    // nullptr: the system clock.
    void set_source(Source source) { source_ = std::move(source); }
    // Seconds east of UTC for local dates; nothing: the system's time zone.
    void set_zone_offset(std::optional<int> seconds) { zone_offset_ = seconds; }

private:
    Clock() = default;
    Source source_;
    std::optional<int> zone_offset_;
};

}  // namespace engine
