/*
 * Checks the tagged Value type, the insertion-ordered table it can hold, and the trip to JSON text
 * and back. Short cases pin one rule at a time: which keys are the same, where the sequence ends,
 * what is shared, what converts. A randomized case drives a table beside a plain list of pairs and
 * compares the two after every step, and the last case writes to a table from inside its own walk.
 * The tests build their own values and share no state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>

#include "engine/base/Json.h"
#include "engine/base/Value.h"

using engine::Value;

TEST(Value, TableKeysKeepStringAndNumberApartAndIterateInInsertionOrder) {
    Value t = Value::table();
    t.set("b", 1);
    t.set(1, "one");
    t.set("1", "string one");
    t.set("a", 2);
    EXPECT_EQ(t[1].as_string(), "one");
    EXPECT_EQ(t["1"].as_string(), "string one");
    std::vector<std::string> order;
    for (auto& k : t.as_table().keys()) order.push_back(k.describe());
    // The number 1 and the string "1" describe themselves alike, so the repeated "1" is two
    // separate keys, listed in the order they were set.
    EXPECT_EQ(order, (std::vector<std::string>{"b", "1", "1", "a"}));
    // Storing nil removes the key: four entries become three.
    t.set("b", Value());
    EXPECT_EQ(t.as_table().size(), 3u);
    EXPECT_TRUE(t["b"].is_nil());
}

TEST(Value, SequenceBorderStopsAtFirstGapAndRemoveShifts) {
    Value t = Value::list({10, 20, 30});
    // Key 4 is absent, so 5 is stored but lies past the border and len() stays 3.
    t.set(5, 50);
    EXPECT_EQ(t.len(), 3);
    // remove() closes the gap by shifting 20 and 30 down to keys 1 and 2; insert() below shifts
    // them up again, which puts 30 back at 3.
    t.as_table().remove(1);
    EXPECT_EQ(t.len(), 2);
    EXPECT_EQ(t[1].as_int(), 20);
    t.as_table().insert(1, 5);
    EXPECT_EQ(t[1].as_int(), 5);
    EXPECT_EQ(t[3].as_int(), 30);
}

TEST(Value, TablesAreSharedByReferenceAndCompareByIdentity) {
    Value a = Value::record({{"x", 1}});
    Value b = a;
    b.set("x", 2);
    EXPECT_EQ(a["x"].as_int(), 2);
    Value c = Value::record({{"x", 2}});
    // Same content in two tables: == compares which table it is, and only deep_equals looks
    // inside.
    EXPECT_NE(a, c);
    EXPECT_TRUE(a.deep_equals(c));
}

TEST(Value, JsonRoundTripKeepsOrderAndArrays) {
    auto v = engine::parse_json(R"({"z":1,"a":[1,2,{"k":"v"}],"f":0.5,"t":true})");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->as_table().keys()[0].as_string(), "z");
    // A JSON array becomes a sequence counted from 1, so index 3 is the object after 1 and 2.
    EXPECT_EQ(v->path({"a", 3, "k"}).as_string(), "v");
    EXPECT_EQ(engine::to_json(*v), R"({"z":1,"a":[1,2,{"k":"v"}],"f":0.5,"t":true})");
    std::string err;
    EXPECT_FALSE(engine::parse_json("{broken", &err));
    EXPECT_FALSE(err.empty());
}

TEST(Value, LenientConversions) {
    EXPECT_EQ(Value("12.5").to_number(), 12.5);
    EXPECT_EQ(Value("abc").to_number(-1), -1);
    EXPECT_EQ(Value(3).to_string(), "3");
    EXPECT_FALSE(Value().truthy());
    EXPECT_FALSE(Value(false).truthy());
    EXPECT_TRUE(Value(0).truthy());
}

// A double outside an integer's range never converts (the cast would be undefined): the lenient
// accessor gives its fallback, the strict ones throw.
TEST(Value, IntegerConversionsRefuseNumbersOutOfRange) {
    struct Case {
        Value v;
        int to_int;       // with fallback -7
        bool int_fits;    // as_int
        bool int64_fits;  // as_int64
    };
    // Conversion cuts the fraction off before the range matters: 2147483647.9 still gives
    // 2147483647, while 2147483648.0 gives the fallback. The lowest int is written as -2147483647
    // - 1 because the literal 2147483648 does not fit an int.
    const Case cases[] = {
        {Value(2147483647), 2147483647, true, true},
        {Value(-2147483648.0), -2147483647 - 1, true, true},
        {Value(2147483647.9), 2147483647, true, true},
        {Value(2147483648.0), -7, false, true},
        {Value(-2147483649.0), -7, false, true},
        {Value(1e10), -7, false, true},
        {Value("1e10"), -7, false, false},
        {Value(9.3e18), -7, false, false},
        {Value(1e308), -7, false, false},
        {Value(-1e308), -7, false, false},
        {Value(INFINITY), -7, false, false},
        {Value(NAN), -7, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v.describe());
        EXPECT_EQ(c.v.to_int(-7), c.to_int);
        // The string row is checked through to_int alone; the strict accessors below are tried on
        // numbers.
        if (!c.v.is_number()) continue;
        if (c.int_fits) EXPECT_EQ(c.v.as_int(), c.to_int);
        else EXPECT_THROW(c.v.as_int(), std::out_of_range);
        if (c.int64_fits) EXPECT_EQ(c.v.as_int64(), static_cast<int64_t>(c.v.as_number()));
        else EXPECT_THROW(c.v.as_int64(), std::out_of_range);
    }
}
TEST(Value, IsATagAndOneWord) {
    EXPECT_LE(sizeof(Value), 16u);
    // Room for a key and a value of 16 bytes each and nothing beside them.
    EXPECT_LE(engine::Table::kEntryBytes, 32u);
}

// Random writes mirrored in a plain list of (key, value) in insertion order: after every step the
// table answers what the list answers, including the sequence border and the walk order.
TEST(Value, TableMatchesAPlainModelUnderRandomWrites) {
    // A fixed seed repeats the same writes on every run, so a reported step number can be reached
    // again.
    std::mt19937 rng(12345);
    // Few keys, so writes and erases often meet. 0 and -0.0 are one key, 1 and "1" are two, and 0,
    // -1 and 2.5 never count towards the sequence.
    const std::vector<Value> pool = {1, 2, 3, 4, 5, 6, 7, 8, 0, -0.0, 2.5, -1, "1", "2", "a", "b", "c"};
    Value t = Value::table();
    std::vector<std::pair<Value, int>> model;
    auto at = [&](const Value& k) {
        return std::find_if(model.begin(), model.end(), [&](const auto& e) { return e.first == k; });
    };
    // The border found by counting up from 1: with keys 1, 2 and 4 present it is 2.
    auto model_len = [&] {
        int64_t n = 0;
        while (at(Value(static_cast<double>(n + 1))) != model.end()) ++n;
        return n;
    };
    for (int step = 0; step < 20000; ++step) {
        // Of ten draws five set, three erase, one pushes and one clears.
        const int op = static_cast<int>(rng() % 10);
        const Value key = pool[rng() % pool.size()];
        const int v = static_cast<int>(rng() % 1000);
        if (op < 5) {
            t.set(key, v);
            // Rewriting a key keeps its place in the walk; a key erased and set again goes to the
            // end.
            if (auto it = at(key); it != model.end()) it->second = v;
            else model.emplace_back(key, v);
        } else if (op < 8) {
            t.as_table().erase(key);
            if (auto it = at(key); it != model.end()) model.erase(it);
        } else if (op < 9) {
            // A push writes at the border plus one: with 1, 2 and 4 held it fills 3, yet the walk
            // meets that entry last.
            const Value next(static_cast<double>(model_len() + 1));
            t.push(v);
            model.emplace_back(next, v);
        } else {
            t.as_table().clear();
            model.clear();
        }
        ASSERT_EQ(t.as_table().size(), model.size()) << "step " << step;
        ASSERT_EQ(t.len(), model_len()) << "step " << step;
        const auto entries = t.as_table().entries();
        ASSERT_EQ(entries.size(), model.size());
        for (std::size_t i = 0; i < model.size(); ++i) {
            ASSERT_TRUE(entries[i].first == model[i].first) << "step " << step;
            ASSERT_EQ(entries[i].second.as_int(), model[i].second) << "step " << step;
        }
        // Absent keys are probed too, so an erase that hides another key or leaves its own behind
        // shows at once.
        for (const Value& k : pool) {
            auto it = at(k);
            ASSERT_EQ(t.as_table().has(k), it != model.end()) << k.describe() << " step " << step;
            if (it != model.end()) {
                ASSERT_EQ(t[k].as_int(), it->second);
            }
        }
    }
}

TEST(Value, ManyErasuresKeepOrderAndLookupsAfterCompaction) {
    Value t = Value::table();
    for (int i = 0; i < 1000; ++i) t.set("k" + std::to_string(i), i);
    // Keeps k0, k10 and so on to k990, a hundred keys scattered among nine hundred erased ones.
    for (int i = 0; i < 1000; ++i)
        if (i % 10 != 0) t.as_table().erase("k" + std::to_string(i));
    ASSERT_EQ(t.as_table().size(), 100u);
    int expected = 0;
    t.as_table().for_each([&](const Value& k, const Value& v) {
        EXPECT_EQ(k.as_string(), "k" + std::to_string(expected));
        EXPECT_EQ(v.as_int(), expected);
        expected += 10;
    });
    // A hundred visits of 10 each: no survivor was skipped.
    EXPECT_EQ(expected, 1000);
    EXPECT_EQ(t["k990"].as_int(), 990);
    EXPECT_TRUE(t["k991"].is_nil());
}

TEST(Value, ZeroAndNegativeZeroAreOneKeyAndWholeDoublesAreSequenceKeys) {
    Value t = Value::table();
    t.set(0, "zero");
    t.set(-0.0, "negative zero");
    EXPECT_EQ(t.as_table().size(), 1u);
    EXPECT_EQ(t[0].as_string(), "negative zero");
    t.set(1.0, "a");
    t.set(2.5, "b");
    EXPECT_EQ(t.len(), 1);
    EXPECT_EQ(t[1].as_string(), "a");
}

TEST(Value, NilAndNaNKeysAreRefusedAndReadAsNil) {
    Value t = Value::table();
    EXPECT_THROW(t.set(Value(), 1), std::logic_error);
    EXPECT_THROW(t.set(std::nan(""), 1), std::logic_error);
    EXPECT_TRUE(t[Value()].is_nil());
    EXPECT_TRUE(t[Value(std::nan(""))].is_nil());
    // The refused writes left no entry behind.
    EXPECT_TRUE(t.as_table().empty());
}

TEST(Value, EraseInsideTheSequenceMovesTheBorderAndPushFillsTheGap) {
    Value t = Value::list({10, 20, 30, 40});
    // erase() leaves a hole where remove() would shift, so 3 and 4 stay stored beyond the border.
    t.as_table().erase(2);
    EXPECT_EQ(t.len(), 1);
    t.push(99);  // fills 2 and reconnects 3 and 4
    EXPECT_EQ(t[2].as_int(), 99);
    EXPECT_EQ(t.len(), 4);
    t.push(50);
    EXPECT_EQ(t[5].as_int(), 50);
}

// What a walk sees when its own callback writes to the table.
TEST(Value, AWalkSurvivesWritesMadeByItsCallback) {
    Value t = Value::table();
    for (int i = 1; i <= 40; ++i) t.set("k" + std::to_string(i), i);
    std::vector<int> seen;
    t.as_table().for_each([&](const Value& k, const Value& v) {
        seen.push_back(v.as_int());
        if (v.as_int() == 1) {
            for (int i = 2; i <= 39; ++i) t.as_table().erase("k" + std::to_string(i));  // would compact
            t.set("k40", 400);                                                           // later key rewritten
            for (int i = 0; i < 100; ++i) t.set("new" + std::to_string(i), i);           // grows the slots
        }
    });
    // The walk skips the erased keys, reads the new value of k40 and stops before the hundred keys
    // added during it.
    EXPECT_EQ(seen, (std::vector<int>{1, 400}));
    EXPECT_EQ(t.as_table().size(), 102u);

    seen.clear();
    t.as_table().for_each([&](const Value&, const Value& v) {
        seen.push_back(v.as_int());
        t.as_table().clear();
    });
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_TRUE(t.as_table().empty());
}
