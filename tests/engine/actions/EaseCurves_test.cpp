/*
 * Checks the easing curves as plain functions of progress, without a scene or actions. Curves are
 * grouped in families of in, out and in-out, and shared properties are tested over the same 99
 * inner points: exact ends, symmetry, mirroring and range. Two flags per family say which
 * properties differ, and a last test pins single values.
 */
#include "engine/actions/EaseCurves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace engine;

namespace {

using Curve = std::function<double(double)>;

struct Family {
    const char* name;
    Curve in, out, in_out;
    bool overshoots;     // leaves 0..1 between the ends
    bool half_speed_in;  // the first half of in-out is the in-curve at twice the speed
};

std::vector<Family> families() {
    using namespace ease_curve;
    return {
        {"rate", [](double t) { return rate_in(t, 2.5); }, [](double t) { return rate_out(t, 2.5); },
         [](double t) { return rate_in_out(t, 2.5); }, false, true},
        {"sine", sine_in, sine_out, sine_in_out, false, true},
        {"exponential", exponential_in, exponential_out, exponential_in_out, false, true},
        {"back", back_in, back_out, back_in_out, true, false},
        {"bounce", bounce_in, bounce_out, bounce_in_out, false, true},
        {"elastic", [](double t) { return elastic_in(t, 0.3); }, [](double t) { return elastic_out(t, 0.3); },
         [](double t) { return elastic_in_out(t, 0.3); }, true, true},
    };
}

std::vector<double> samples() {
    std::vector<double> ts;
    // Runs from 0.01 to 0.99; the ends are left out because they have a test of their own that
    // allows no rounding.
    for (int i = 1; i < 100; ++i) ts.push_back(i / 100.0);
    return ts;
}

}  // namespace

TEST(EaseCurvesTest, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (const Family& f : families()) {
        SCOPED_TRACE(f.name);
        for (const Curve& c : {f.in, f.out, f.in_out}) {
            // Compared exactly, not nearly, as an eased action relies on the curve's end to land
            // on its target.
            EXPECT_EQ(c(0), 0.0);
            EXPECT_EQ(c(1), 1.0);
        }
    }
}

TEST(EaseCurvesTest, InOutIsPointSymmetricAboutTheMiddle) {
    for (const Family& f : families()) {
        SCOPED_TRACE(f.name);
        EXPECT_NEAR(f.in_out(0.5), 0.5, 1e-12);
        for (double t : samples()) EXPECT_NEAR(f.in_out(1 - t), 1 - f.in_out(t), 1e-12) << "t " << t;
    }
}

TEST(EaseCurvesTest, OutIsInMirrored) {
    for (const Family& f : families()) {
        // With rate 2 at 0.25, out gives 0.5 but the mirror of in gives 1 - 0.75² = 0.4375.
        if (std::string(f.name) == "rate") continue;  // t^(1/rate) is no mirror of t^rate
        SCOPED_TRACE(f.name);
        for (double t : samples()) EXPECT_NEAR(f.out(t), 1 - f.in(1 - t), 1e-12) << "t " << t;
    }
}

TEST(EaseCurvesTest, FirstHalfOfInOutIsInAtTwiceTheSpeed) {
    for (const Family& f : families()) {
        if (!f.half_speed_in) continue;
        SCOPED_TRACE(f.name);
        for (double t : samples())
            if (t < 0.5) {
                // Only the first half is compared here; the symmetry test ties the second half to
                // it.
                EXPECT_NEAR(f.in_out(t), 0.5 * f.in(2 * t), 1e-12) << "t " << t;
            }
    }
}

TEST(EaseCurvesTest, OnlyBackAndElasticLeaveTheRange) {
    for (const Family& f : families()) {
        SCOPED_TRACE(f.name);
        // Starting from the range 0 to 1 means the bounds move only when a sample falls outside
        // it.
        double lo = 0, hi = 1;
        for (double t : samples())
            for (const Curve& c : {f.in, f.out, f.in_out}) {
                lo = std::min(lo, c(t));
                hi = std::max(hi, c(t));
            }
        // Works both ways: a family marked as overshooting must leave the range in at least one of
        // its curves, and the others must stay inside, give or take rounding.
        EXPECT_EQ(lo < -1e-9 || hi > 1 + 1e-9, f.overshoots) << "range " << lo << " .. " << hi;
    }
}

TEST(EaseCurvesTest, KnownPoints) {
    using namespace ease_curve;
    EXPECT_NEAR(rate_in(0.5, 2), 0.25, 1e-12);
    EXPECT_NEAR(rate_out(0.25, 2), 0.5, 1e-12);
    EXPECT_NEAR(sine_out(0.5), std::sqrt(0.5), 1e-12);
    // The curve is 2^(10·(t - 1)), so 0.9 gives 2^-1.
    EXPECT_NEAR(exponential_in(0.9), 0.5, 1e-12);
    // The back overshoot constant is the one that pulls back by a tenth.
    double low = 0;
    for (int i = 1; i < 10000; ++i) low = std::min(low, back_in(i / 10000.0));
    EXPECT_NEAR(low, -0.1, 1e-3);
    // A bounce touches the end at each landing.
    EXPECT_NEAR(bounce_out(1 / 2.75), 1, 1e-12);
    EXPECT_NEAR(bounce_out(2 / 2.75), 1 - 0.25 + 0.25, 1e-12);
    // A shorter elastic period swings more often: count crossings of the end.
    auto crossings = [](double period) {
        // Neighbouring samples on opposite sides of 1 give a negative product, which counts as one
        // crossing.
        int n = 0;
        for (int i = 1; i < 1000; ++i)
            n += (elastic_out(i / 1000.0, period) - 1) * (elastic_out((i + 1) / 1000.0, period) - 1) < 0;
        return n;
    };
    EXPECT_GT(crossings(0.15), crossings(0.3));
}
