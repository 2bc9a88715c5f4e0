/*
 * Tests triangulation by area: the triangles must all turn the same way and add up to the
 * polygon's area, with each shape given in both point orders.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Triangulator.h"

using engine::Triangulator;
using engine::Vec2;

namespace {
// Shoelace sum, positive when the points run counter-clockwise with y up and negative the other
// way. The 10 by 10 square gives (0 + 100 + 100 + 0) / 2 = 100.
double signed_area(const std::vector<Vec2>& p) {
    double a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2 &u = p[i], &v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2;
}

std::vector<Vec2> reversed(std::vector<Vec2> p) { return {p.rbegin(), p.rend()}; }
}  // namespace

TEST(Triangulator, TrianglesCoverTheShapeExactlyWhateverTheWinding) {
    struct Case {
        std::string name;
        std::vector<Vec2> points;
    };
    std::vector<Vec2> star;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart with radius 100 and 40 in turn, so every second corner is
        // concave.
        double r = i % 2 ? 40 : 100, a = M_PI * i / 5;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    const std::vector<Case> cases = {
        {"triangle", {{0, 0}, {10, 0}, {0, 10}}},
        {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {"L shape", {{0, 0}, {30, 0}, {30, 10}, {10, 10}, {10, 30}, {0, 30}}},
        {"comb", {{0, 0}, {50, 0}, {50, 30}, {40, 30}, {40, 10}, {30, 10}, {30, 30}, {20, 30}, {20, 10}, {10, 10},
                  {10, 30}, {0, 30}}},
        {"star", star},
        {"points along an edge", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {10, 10}, {0, 10}}},
    };
    for (const Case& c : cases) {
        for (const auto& poly : {c.points, reversed(c.points)}) {
            auto tris = Triangulator::triangulate(poly);
            double total = 0;
            for (const auto& t : tris) {
                double a = signed_area({poly[t[0]], poly[t[1]], poly[t[2]]});
                EXPECT_GT(a, 0) << c.name << ": every triangle faces the same way and none is flat";
                total += a;
            }
            // The reversed square has area -100 while its triangles still add up to +100, hence
            // the absolute value.
            EXPECT_NEAR(total, std::abs(signed_area(poly)), 1e-9) << c.name;
        }
    }
}

TEST(Triangulator, NothingForDegenerateInput) {
    EXPECT_TRUE(Triangulator::triangulate({}).empty());
    EXPECT_TRUE(Triangulator::triangulate({{0, 0}, {1, 1}}).empty());
    // Three points on one line enclose no area, so they give no triangle although there are enough
    // of them.
    EXPECT_TRUE(Triangulator::triangulate({{0, 0}, {1, 1}, {2, 2}}).empty());
}
