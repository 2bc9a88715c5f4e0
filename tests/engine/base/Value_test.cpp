#include <gtest/gtest.h>

#include <cmath>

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
    EXPECT_EQ(order, (std::vector<std::string>{"b", "1", "1", "a"}));
    t.set("b", Value());
    EXPECT_EQ(t.as_table().size(), 3u);
    EXPECT_TRUE(t["b"].is_nil());
}

TEST(Value, SequenceBorderStopsAtFirstGapAndRemoveShifts) {
    Value t = Value::list({10, 20, 30});
    t.set(5, 50);
    EXPECT_EQ(t.len(), 3);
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
    EXPECT_NE(a, c);
    EXPECT_TRUE(a.deep_equals(c));
}

TEST(Value, JsonRoundTripKeepsOrderAndArrays) {
    auto v = engine::parse_json(R"({"z":1,"a":[1,2,{"k":"v"}],"f":0.5,"t":true})");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->as_table().keys()[0].as_string(), "z");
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
        if (!c.v.is_number()) continue;
        if (c.int_fits) EXPECT_EQ(c.v.as_int(), c.to_int);
        else EXPECT_THROW(c.v.as_int(), std::out_of_range);
        if (c.int64_fits) EXPECT_EQ(c.v.as_int64(), static_cast<int64_t>(c.v.as_number()));
        else EXPECT_THROW(c.v.as_int64(), std::out_of_range);
    }
}
