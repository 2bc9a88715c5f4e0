/*
 * Tests the vector arithmetic and the filtered deep copy of UtilFunction, with the weight on edge
 * cases: the ends of the angle range, vectors of zero length, shared tables and a table inside
 * itself.
 */
#include "GameEx/Foundations/Utils/Function.h"

#include <gtest/gtest.h>

#include "GameEx/Foundations/Utils/AssertionFailure.h"

using engine::Value;
using engine::Vec2;

// Up is -90 and down 90, the negated mathematical angle. Straight left needs care: atan2(-0.0, -1)
// is -pi, which negates to 180 and must be turned into -180 to stay in the range.
TEST(Function, AngleIsClockwiseDegreesInHalfOpenRange) {
    struct Case {
        Vec2 d;
        double degrees;
    } cases[] = {
        {{0, 1}, -90}, {{1, 0}, 0},  {{0, -1}, 90},         {{-1, 0}, -180},
        {{-1, -0.0}, -180},          {{-1, -1e-300}, -180}, {{1, 1}, -45},
        {{-1, 1}, -135}, {{0, 0}, 0}, {{-0.0, -0.0}, 0},
    };
    for (const auto& c : cases) {
        double a = UtilFunction::caculate_angle(c.d);
        EXPECT_NEAR(a, c.degrees, 1e-9) << c.d.x << "," << c.d.y;
        EXPECT_TRUE(a >= -180 && a < 180);
    }
}

TEST(Function, VectorOperations) {
    EXPECT_DOUBLE_EQ(UtilFunction::caculate_distance({3, 4}), 5);
    EXPECT_DOUBLE_EQ(UtilFunction::caculate_distance({4, 6}, {1, 2}), 5);
    // The first point minus the second: (4 - 1, 6 - 2).
    EXPECT_EQ(UtilFunction::caculate_direction({4, 6}, {1, 2}), Vec2(3, 4));
    Vec2 n = UtilFunction::normalize({3, -4});
    EXPECT_DOUBLE_EQ(n.x, 0.6);
    EXPECT_DOUBLE_EQ(n.y, -0.8);
    EXPECT_DOUBLE_EQ(UtilFunction::caculate_projection({3, 4}, {2, 0}), 3);
    // The length of the second vector is divided out and the sign kept: (3 * 0 + 4 * -5) / 5 = -4.
    EXPECT_DOUBLE_EQ(UtilFunction::caculate_projection({3, 4}, {0, -5}), -4);
}

TEST(Function, ZeroLengthVectorsGiveZero) {
    EXPECT_EQ(UtilFunction::normalize({0, 0}), Vec2(0, 0));
    EXPECT_EQ(UtilFunction::caculate_projection({3, 4}, {0, 0}), 0);
}

TEST(Function, CopyFollowsTheFilterAtEveryDepth) {
    Value resources = Value::list({"a.png"});
    Value config = Value::record({{"properties", Value::record({{"radius", 40}, {"debug", true}})},
                                  {"resources", resources},
                                  {"debug", "top"}});
    // Filter entries match by key name: "ref" shares the table, "del" drops the key, and other
    // keys are copied, here down into properties.
    Value filter = Value::record({{"resources", "ref"}, {"debug", "del"}});
    Value copy = UtilFunction::copy(config, filter);
    EXPECT_NE(copy["properties"], config["properties"]);
    EXPECT_EQ(copy["resources"], resources);
    EXPECT_TRUE(copy["debug"].is_nil());
    EXPECT_TRUE(copy.path({"properties", "debug"}).is_nil());
    EXPECT_EQ(copy.path({"properties", "radius"}).as_int(), 40);
    EXPECT_EQ(config.path({"properties", "debug"}).as_bool(), true);  // the source is untouched
}

TEST(Function, CopyWithoutFilterIsDeepAndCopiesASharedTableTwice) {
    Value shared = Value::list({1, 2});
    Value fn = Value(engine::ValueFunction([](const engine::Args&) { return Value(); }));
    Value source = Value::record({{"a", shared}, {"b", shared}, {"f", fn}});
    Value copy = UtilFunction::copy(source);
    EXPECT_TRUE(copy.deep_equals(source));
    // Tables compare by identity here, so this shows a new table with equal content.
    EXPECT_NE(copy["a"], shared);
    EXPECT_NE(copy["a"], copy["b"]);
    EXPECT_EQ(copy["f"], fn);
    EXPECT_EQ(UtilFunction::copy(Value("text")), Value("text"));
}

TEST(Function, CopyOfATableInsideItselfIsAnAssertion) {
    Value t = Value::table();
    t.set("self", t);
    EXPECT_THROW(UtilFunction::copy(t), AssertionFailure);
    // Breaks the cycle so that the table can be freed.
    t.set("self", Value());
}
