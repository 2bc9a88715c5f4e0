#include "core/DayChange.h"

#include <gtest/gtest.h>

#include <set>

#include "core/NotificationUtil.h"

namespace {

engine::CalendarDate date(int y, int m, int d) {
    engine::CalendarDate c;
    c.year = y;
    c.month = m;
    c.day = d;
    c.day_of_year = *DayChange::day_of_year(y * 10000LL + m * 100 + d);
    return c;
}

TEST(DayChangeTest, ANewDayIsALaterDateAcrossMonthAndYearEnds) {
    struct Case {
        engine::CalendarDate today;
        int stored_day;
        std::optional<int64_t> stored_date;
        bool applies;
    };
    const std::vector<Case> cases = {
        {date(2027, 1, 5), 300, 20261027, true},    // a year end that does not land on day 1
        {date(2027, 3, 5), 51, 20270220, true},     // a month end that does not land on the 1st
        {date(2027, 1, 5), 5, 20270105, false},    // the same day
        {date(2027, 1, 4), 5, 20270105, false},    // the clock went back
        {date(2027, 1, 5), 7, std::nullopt, true},  // no date stored: the numbers differ
        {date(2027, 1, 5), 0, std::nullopt, true},  // never reset
        {date(2027, 1, 5), 5, std::nullopt, false},
        {date(2027, 1, 6), 5, 20261231, true},      // a date that names another day: numbers decide
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DayChange::new_day_of_year(c.today, c.stored_day, c.stored_date), c.applies)
            << c.today.ordinal() << " " << c.stored_day;
    }
    EXPECT_TRUE(DayChange::new_day_of_month(date(2027, 3, 5), 20, 20270220));
    EXPECT_FALSE(DayChange::new_day_of_month(date(2027, 3, 1), 1, 20270301));
}

TEST(DayChangeTest, ANewWeekIsALaterWeekOfItsYear) {
    engine::CalendarDate today = date(2027, 1, 5);
    today.week = 1;
    EXPECT_TRUE(DayChange::new_week(today, 51, 202651));
    EXPECT_FALSE(DayChange::new_week(today, 1, 202701));
    EXPECT_TRUE(DayChange::new_week(today, 51, std::nullopt));
}

TEST(DayChangeTest, TheDaysBeforeAYearsFirstMondayStayInTheWeekTheyBeganIn) {
    // 2027 begins on a Friday: 1 to 3 January are week 0, still the week of Monday 28 December 2026
    // (week 52 of 2026); Monday 4 January is week 1 and a new week.
    engine::CalendarDate jan1 = date(2027, 1, 1);
    jan1.week = 0;
    EXPECT_FALSE(DayChange::new_week(jan1, 52, 202652));
    EXPECT_TRUE(DayChange::new_week(jan1, 51, 202651));
    engine::CalendarDate jan4 = date(2027, 1, 4);
    jan4.week = 1;
    EXPECT_TRUE(DayChange::new_week(jan4, 0, 202700));
    EXPECT_TRUE(DayChange::new_week(jan4, 52, 202652));
    // 2024 begins on a Monday, so 2023's last week (52, from Monday 25 December) precedes week 1.
    engine::CalendarDate dec31 = date(2023, 12, 31);
    dec31.week = 52;
    EXPECT_FALSE(DayChange::new_week(dec31, 52, 202352));
}

TEST(DayChangeTest, DatesThatNameNoDayHaveNoDayOfTheYear) {
    EXPECT_EQ(DayChange::day_of_year(20240229), 60);
    EXPECT_EQ(DayChange::day_of_year(20241231), 366);
    for (int64_t bad : {20230229LL, 20231301LL, 20230100LL, 0LL}) EXPECT_FALSE(DayChange::day_of_year(bad)) << bad;
}

TEST(NotificationUtilTest, EveryKeyHasItsOwnName) {
    std::set<std::string> names;
    for (auto& [key, name] : NotificationUtil::keys()) names.insert(name);
    EXPECT_EQ(names.size(), NotificationUtil::keys().size());
    EXPECT_EQ(names.size(), 29u);
}

}  // namespace
