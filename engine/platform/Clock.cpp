/*
 * Takes the time from the installed source, or else the system clock, and breaks it into local
 * calendar fields by the fixed offset or the system's zone.
 */
#include "engine/platform/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

Clock& Clock::instance() {
    static Clock clock;
    return clock;
}

double Clock::now() const {
    if (source_) return source_();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Floors before the cast, which alone would turn -0.5 into 0 instead of -1.
int64_t Clock::now_seconds() const { return static_cast<int64_t>(std::floor(now())); }

CalendarDate Clock::local_date(int64_t seconds) const {
    std::tm tm{};
    std::time_t t = static_cast<std::time_t>(seconds);
    if (zone_offset_) {
        // With the offset already added, gmtime_r yields local fields: second 0 at offset 3600
        // reads 01:00.
        t += *zone_offset_;
        gmtime_r(&t, &tm);
    } else {
        localtime_r(&t, &tm);
    }
    CalendarDate d;
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.day_of_year = tm.tm_yday + 1;
    d.weekday = tm.tm_wday;
    d.seconds_of_day = tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
    // As strftime's %W: weeks start on Monday, days before the first Monday are week 0.
    d.week = (tm.tm_yday + 7 - (tm.tm_wday + 6) % 7) / 7;
    return d;
}

}  // namespace engine
