/*
 * Runs the daily reset over pairs of last-reset time and current time, and checks which counters
 * it restores. Each case first writes a used-up profile through the Player singleton, then applies
 * the reset twice, so the second run starts from what the first one stored. The pairs sit on
 * month, year and week boundaries, where bare day or week numbers repeat or fall.
 */
#include "core/HubDailyReset.h"

#include <gtest/gtest.h>

#include <ctime>

#include "core/Player.h"
#include "engine/platform/Clock.h"
#include "support/ProfileTest.h"

namespace {

// Noon UTC of a date (the tests' clock runs in UTC).
int64_t noon(int y, int m, int d) {
    // The struct tm counts years from 1900 and months from 0, so 14 January 2027 becomes 127, 0,
    // 14. timegm reads the fields as UTC, and noon leaves room to add an hour without changing the
    // date.
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = m - 1;
    t.tm_mday = d;
    t.tm_hour = 12;
    return static_cast<int64_t>(timegm(&t));
}

// Writes the state through the Player singleton, so every case must call reset_last_on before
// apply; otherwise it would inherit the counters of the case before.
class HubDailyResetTest : public testenv::ProfileTest {
protected:
    // Every counter as its last reset on that day left it, and used up since.
    static void reset_last_on(int64_t when, bool with_dates = true) {
        Player& p = Player::getInstance();
        const engine::CalendarDate day = engine::Clock::instance().local_date(when);
        p.set_num_share(0);
        p.set_last_share_day(day.day_of_year);
        p.set_today_is_sign(true);
        // Sign-in keeps the day of the month, while share, wheel and lucky gift keep the day of
        // the year. 15 January and 15 February therefore store the same sign-in number, and only
        // the full date tells them apart.
        p.set_last_sign_day(day.day);
        p.set_today_is_wheel(true);
        p.set_last_wheel_day(day.day_of_year);
        p.set_num_luckygift_buy(0);
        p.set_last_luckygift_day(day.day_of_year);
        p.set_player_weekly_challenge_today_challenge_num(0);
        p.set_player_weekly_challenge_lase_challenge_week(day.week);
        p.set_springsale_start_time(static_cast<double>(when));
        p.set_is_buy_springsale(true);
        // Stopping here writes the bare day and week numbers alone, as the case for an older save
        // needs.
        if (!with_dates) return;
        for (const char* counter : {"last_share_day", "last_sign_day", "last_wheel_day", "last_luckygift_day"})
            p.set_reset_date(counter, day.ordinal());
        p.set_reset_date("lase_challenge_week", day.week_ordinal());
    }
};

TEST_F(HubDailyResetTest, EachCounterResetsOnALaterDayAcrossMonthAndYearEnds) {
    struct Case {
        const char* what;
        int64_t last, now;
        bool with_dates;
        int signed_days;
        // The expected resets are separate because they can differ within one case: 28 signed days
        // hold back the sign-in while the daily counters still reset, and a new day within the
        // same week leaves the weekly attempts alone.
        bool daily, sign, weekly;
    } cases[] = {
        {"the same day", noon(2027, 1, 14), noon(2027, 1, 14) + 3600, true, 10, false, false, false},
        {"the next day, same week", noon(2027, 1, 14), noon(2027, 1, 15), true, 10, true, true, false},
        {"a month end into a new week", noon(2027, 1, 31), noon(2027, 2, 1), true, 10, true, true, true},
        {"a year end to the 5th, not the 1st", noon(2026, 12, 31), noon(2027, 1, 5), true, 10, true, true, true},
        {"a year end to the 1st, before the first Monday", noon(2026, 12, 31), noon(2027, 1, 1), true, 10, true, true, true},
        {"a day of the month that repeats a month later", noon(2027, 1, 15), noon(2027, 2, 15), true, 10, true, true, true},
        {"a month's 28 signed days keep the sign-in", noon(2027, 1, 14), noon(2027, 1, 15), true, 28, true, false, false},
        {"an older save without dates: a number that differs", noon(2026, 10, 27), noon(2027, 1, 5), false, 10, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_last_on(c.last, c.with_dates);
        Player& p = Player::getInstance();
        p.set_num_sign(c.signed_days);
        // The seven seconds make the two clocks distinguishable, so the sale check below shows
        // which one was stored.
        const int64_t device_now = c.now + 7;
        HubDailyReset::apply(c.now, device_now);

        EXPECT_EQ(p.get_num_share(), c.daily ? 1 : 0);
        // The flags mean already used today, so a reset turns them false and the expectation is
        // the negated column.
        EXPECT_EQ(p.get_today_is_wheel(), !c.daily);
        EXPECT_EQ(p.get_num_luckygift_buy(), c.daily ? 3 : 0);
        EXPECT_EQ(p.get_today_is_sign(), !c.sign);
        EXPECT_EQ(p.get_is_buy_springsale(), !c.daily);
        EXPECT_EQ(p.get_springsale_start_time(), static_cast<double>(c.daily ? device_now : c.last)) << "a new sale starts on the device's clock";
        EXPECT_EQ(p.get_player_weekly_challenge_today_challenge_num(), c.weekly ? HubDailyReset::kWeeklyAttempts : 0);
        const engine::CalendarDate today = engine::Clock::instance().local_date(c.now);
        if (c.daily) {
            EXPECT_EQ(p.get_last_share_day(), today.day_of_year);
            EXPECT_EQ(p.get_reset_date("last_share_day"), today.ordinal()) << "the share reset keeps its full date";
        }
        // The screens of the other counters store their day; until then each entry resets again.
        EXPECT_EQ(p.get_last_wheel_day(), engine::Clock::instance().local_date(c.last).day_of_year);

        // A minute later on the same day the sale must keep its first start time: device_now, not
        // device_now + 60.
        HubDailyReset::apply(c.now, device_now + 60);
        EXPECT_EQ(p.get_springsale_start_time(), static_cast<double>(c.daily ? device_now : c.last)) << "one sale a day";
    }
}

}  // namespace
