#pragma once
#include <cstdint>

// The counters the hub resets when it learns the server's time, in this order: the share
// counter, today's sign-in, the spring sale, today's free wheel spin, the lucky gift's buys of
// the day and the weekly challenge's attempts. A reset applies when today's local date (for the
// weekly one, its Monday-based week) is later than that of the last reset, so month and year
// ends reset like any other day. The share counter and the spring sale are stored here; the
// others are stored again by their own screens, and are set again at every arrival until then.
//
//   HubDailyReset::apply(server_time, engine::Clock::instance().now_seconds());
class HubDailyReset {
public:
    static constexpr int kMaxSignDays = 28;
    static constexpr int kWeeklyAttempts = 2;
    // A spring sale lasts two hours from its start.
    static constexpr int64_t kSpringsaleSeconds = 2 * 3600;

    // server_time decides the day; a new spring sale starts at device_time.
    static void apply(int64_t server_time, int64_t device_time);
};
