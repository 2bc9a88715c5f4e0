/*
 * Turns odds into running sums in place, then picks a row by comparing one number with them.
 */
#include "core/TableOdds.h"

#include "core/ProcessRandom.h"

void TableOdds::add_table_odds(const engine::Value& list) {
    if (!list.is_table()) return;
    auto n = static_cast<int64_t>(list.as_table().size());
    double sum = 0;
    for (int64_t i = 1; i <= n; ++i) {
        engine::Value row = list.get(engine::Value(i));
        if (!row.is_table()) continue;
        sum += row.get("odds").to_number();
        // The sum overwrites the odds, so a second pass would add sums: 10, 20, 30 becomes 10, 30,
        // 60, then 10, 40, 100.
        row.set("odds", sum);
    }
}

int TableOdds::pick(const engine::Value& list, double u) {
    int last_positive = 0;
    double previous = 0;
    for (int64_t i = 1, n = list.is_table() ? list.len() : 0; i <= n; ++i) {
        double sum = list.get(engine::Value(i)).get("odds").to_number();
        if (sum >= u) return static_cast<int>(i);
        // A row of zero odds repeats the previous sum and is not remembered here.
        if (sum > previous) last_positive = static_cast<int>(i);
        previous = sum;
    }
    return last_positive;
}

int TableOdds::draw(const engine::Value& list) { return pick(list, ProcessRandom::generator().next_double()); }
