#pragma once
#include "engine/base/Value.h"

// Odds lists: rows 1..n each with a field "odds". The rewrite turns the odds into running sums
// once; a draw then compares one uniform number with the sums.
class TableOdds {
public:
    // Row i's odds become the sum of the given odds of rows 1..i.
    static void add_table_odds(const engine::Value& list);
    // Index of the first row whose running sum is at least u. When rounding leaves every sum
    // below u, the last row of positive odds; 0 when no row has positive odds.
    static int pick(const engine::Value& list, double u);
    // pick() with a uniform number from the process generator.
    static int draw(const engine::Value& list);
};
