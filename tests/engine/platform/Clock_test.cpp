/*
 * Checks calendar dates and replaceable time on the one shared Clock, which each test adjusts and
 * the fixture puts back.
 */
#include "engine/platform/Clock.h"

#include <gtest/gtest.h>

namespace {

class ClockTest : public ::testing::Test {
protected:
    // Runs after failed tests too, so no fake time or zone reaches the next test.
    void TearDown() override {
        engine::Clock::instance().set_source(nullptr);
        engine::Clock::instance().set_zone_offset(std::nullopt);
    }
};

TEST_F(ClockTest, LocalDatesFollowTheZoneAndCountWeeksFromMonday) {
    auto& clock = engine::Clock::instance();
    clock.set_zone_offset(0);
    struct Case {
        int64_t t;
        int year, month, day, day_of_year, weekday, week;
    };
    // 1 January 2027 is a Friday before the year's first Monday, hence week 0; 2024 began on a
    // Monday, hence week 53.
    for (Case c : {Case{1800000000, 2027, 1, 15, 15, 5, 2}, Case{1798761600, 2027, 1, 1, 1, 5, 0},
                   Case{1735603200, 2024, 12, 31, 366, 2, 53}}) {
        engine::CalendarDate d = clock.local_date(c.t);
        EXPECT_EQ(d.year, c.year);
        EXPECT_EQ(d.month, c.month);
        EXPECT_EQ(d.day, c.day);
        EXPECT_EQ(d.day_of_year, c.day_of_year);
        EXPECT_EQ(d.weekday, c.weekday);
        EXPECT_EQ(d.week, c.week) << c.t;
    }
    // UTC midnight is still 23:00 on 31 December here.
    clock.set_zone_offset(-3600);
    EXPECT_EQ(clock.local_date(1798761600).year, 2026);
}

TEST_F(ClockTest, AnInstalledSourceIsTheTime) {
    auto& clock = engine::Clock::instance();
    clock.set_source([] { return 1234.9; });
    EXPECT_EQ(clock.now_seconds(), 1234);
    clock.set_source(nullptr);
    EXPECT_GT(clock.now_seconds(), 1600000000);
}

}  // namespace
