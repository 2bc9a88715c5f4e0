/*
 * Checks weighted drawing from a list of rows. add_table_odds must run first, as it turns the
 * single odds into running sums in place; pick and draw then search those sums and give a row
 * number counted from 1.
 */
#include "core/TableOdds.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/ProcessRandom.h"

using engine::Value;

namespace {

Value odds_list(std::initializer_list<double> odds) {
    Value list = Value::table();
    for (double o : odds) list.push(Value::record({{"odds", o}}));
    return list;
}

TEST(TableOdds, RewriteStoresRunningSums) {
    Value list = odds_list({0.25, 0.25, 0.5});
    TableOdds::add_table_odds(list);
    // The odds are exact binary fractions, so the sums can be compared without a tolerance.
    EXPECT_EQ(list[1]["odds"].as_number(), 0.25);
    EXPECT_EQ(list[2]["odds"].as_number(), 0.5);
    EXPECT_EQ(list[3]["odds"].as_number(), 1.0);
}

TEST(TableOdds, PickTakesFirstRowWhoseSumReachesU) {
    Value list = odds_list({0.25, 0.25, 0.5});
    TableOdds::add_table_odds(list);
    struct Case {
        double u;
        int row;
    } cases[] = {{0.0, 1}, {0.25, 1}, {0.2500001, 2}, {0.5, 2}, {0.75, 3}, {0.9999999, 3}};
    for (auto c : cases) EXPECT_EQ(TableOdds::pick(list, c.u), c.row) << "u = " << c.u;
}

TEST(TableOdds, SumsEndingBelowUFallBackToLastRowOfPositiveOdds) {
    // The sums become 0.3, 0.9999999 and 0.9999999. A u of 0.99999995 lies above them all, and row
    // 3 has no odds of its own, so row 2 is taken. With no positive odds the result is 0, which is
    // no row.
    Value list = odds_list({0.3, 0.6999999, 0.0});
    TableOdds::add_table_odds(list);
    EXPECT_EQ(TableOdds::pick(list, 0.99999995), 2);
    EXPECT_EQ(TableOdds::pick(odds_list({0.0, 0.0}), 0.5), 0);
    EXPECT_EQ(TableOdds::pick(Value::table(), 0.5), 0);
}

TEST(TableOdds, DrawsFollowTheProcessGeneratorSeed) {
    Value list = odds_list({0.1, 0.2, 0.3, 0.4});
    TableOdds::add_table_odds(list);
    auto draws = [&] {
        std::vector<int> rows;
        for (int i = 0; i < 50; ++i) rows.push_back(TableOdds::draw(list));
        return rows;
    };
    ProcessRandom::seed(42);
    std::vector<int> first = draws();
    ProcessRandom::seed(42);
    EXPECT_EQ(draws(), first);
    for (int row : first) EXPECT_TRUE(row >= 1 && row <= 4);
    // One generator, not reseeded per draw: successive draws differ.
    EXPECT_NE(std::count(first.begin(), first.end(), first[0]), 50);
}

}  // namespace
