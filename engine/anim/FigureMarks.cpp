/*
 * Builds small vector pictures, looked up by name, each a list of filled or stroked parts.
 * Geometry helpers produce point lists, fill() and stroke() wrap them into parts with a tone, and
 * the make functions collect those parts into a FigureMark. makers() maps names to these
 * functions, and figure_mark() runs one at the first request and keeps the result for later ones.
 * Shapes are laid out around the origin, roughly one unit to each side, though rings reach 1.5 and
 * the blade 1.7.
 */
#include "engine/anim/FigureMarks.h"

#include <cmath>
#include <functional>
#include <map>

namespace engine {

namespace {

using Tone = MarkPart::Tone;

MarkPart fill(std::vector<Vec2> pts, Tone tone = Tone::Mark) {
    MarkPart p;
    p.points = std::move(pts);
    p.tone = tone;
    return p;
}

// Sets tone and colour together, because the colour of a Tone::Fixed part is kept in the part
// itself.
MarkPart fixed_fill(std::vector<Vec2> pts, Rgba c) {
    MarkPart p = fill(std::move(pts), Tone::Fixed);
    p.fixed = c;
    return p;
}

MarkPart stroke(std::vector<Vec2> pts, double width, Tone tone = Tone::Mark, bool closed = false) {
    MarkPart p;
    p.points = std::move(pts);
    p.tone = tone;
    p.stroke = true;
    p.width = width;
    p.closed = closed;
    return p;
}

// Walks round the edge, counter-clockwise with y up when x0 < x1 and y0 < y1, the same way round
// as unit_circle().
std::vector<Vec2> rect(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Turns about the origin, not the shape's own centre, and counter-clockwise with y up: (1, 0) by
// 90 degrees gives (0, 1). The points are taken by value, so the caller's list is untouched.
std::vector<Vec2> rotated(std::vector<Vec2> pts, double deg) {
    double a = deg * M_PI / 180, c = std::cos(a), s = std::sin(a);
    for (auto& p : pts) p = Vec2(p.x * c - p.y * s, p.x * s + p.y * c);
    return pts;
}

// Gives n + 1 points with both ends included; n divides, so it must be at least 1. A to_deg below
// from_deg runs clockwise, as in make_question().
std::vector<Vec2> arc(Vec2 c, double r, double from_deg, double to_deg, int n) {
    std::vector<Vec2> pts;
    for (int i = 0; i <= n; ++i) {
        double a = (from_deg + (to_deg - from_deg) * i / n) * M_PI / 180;
        pts.emplace_back(c.x + r * std::cos(a), c.y + r * std::sin(a));
    }
    return pts;
}

// A star as triangles around a convex core.
FigureMark star(Vec2 c, double outer, double inner, int points, Tone tone) {
    FigureMark m;
    std::vector<Vec2> core;
    for (int i = 0; i < points; ++i) {
        // Tips start straight up and each sits between two inner corners half a step away: with 5
        // points the first tip is at 90 degrees and its corners at 54 and 126.
        double a0 = M_PI / 2 + 2 * M_PI * i / points;
        double a1 = a0 + M_PI / points, am = a0 - M_PI / points;
        Vec2 tip(c.x + outer * std::cos(a0), c.y + outer * std::sin(a0));
        Vec2 left(c.x + inner * std::cos(am), c.y + inner * std::sin(am));
        Vec2 right(c.x + inner * std::cos(a1), c.y + inner * std::sin(a1));
        m.push_back(fill({left, right, tip}, tone));
        // The right corner of one tip is the left corner of the next, so adding only this one puts
        // each corner into the core once.
        core.push_back(right);
    }
    m.push_back(fill(core, tone));
    return m;
}

// The lobes overlap at x = 0, since their centres are 0.42 out and their radius is 0.48. The
// triangle's upper corners, at x 0.88, fall just inside the lobes, whose edge at that height is
// near 0.885, so the outline has no step.
FigureMark make_heart() {
    // Two lobes and a point.
    return {fill(unit_circle({-0.42, 0.2}, 0.48, 0.48)), fill(unit_circle({0.42, 0.2}, 0.48, 0.48)),
            fill({{-0.88, 0.08}, {0.88, 0.08}, {0, -0.9}})};
}

FigureMark make_leaf() {
    // A lens from two arcs, turned 45 degrees, with a vein.
    std::vector<Vec2> lens = arc({0, -0.75}, 1.25, 36.87, 143.13, 10);
    // Both arcs meet the x axis at -1 and 1, as 1.25 * cos(36.87) = 1 and 1.25 * sin(36.87) =
    // 0.75, the distance of each centre from the axis. This arc starts where the first ended, so
    // joining the lists keeps walking round the lens.
    auto lower = arc({0, 0.75}, 1.25, 216.87, 323.13, 10);
    lens.insert(lens.end(), lower.begin(), lower.end());
    for (auto& p : lens) p = Vec2(p.x * 0.95, p.y * 0.95);
    return {fill(rotated(lens, 45)), stroke(rotated({{-0.75, 0}, {0.75, 0}}, 45), 0.08, Tone::Body)};
}

FigureMark make_drop() {
    std::vector<Vec2> pts;
    for (int i = 0; i < 24; ++i) {
        double t = 2 * M_PI * i / 24;
        // sin(t / 2) narrows the shape towards the tip at (0, 0.95) and leaves it full near the
        // bottom at (0, -0.85). It is never negative here, so the sign of sin(t) picks the side.
        pts.emplace_back(0.8 * std::sin(t) * std::sin(t / 2), 0.05 + 0.9 * std::cos(t));
    }
    return {fill(pts), fill(unit_circle({-0.22, -0.2}, 0.12, 0.18), Tone::White)};
}

FigureMark make_moon() {
    // Crescent between two circles, as a strip of convex quads.
    FigureMark m;
    const int n = 12;
    double d = 0.45, r2 = 0.85;
    // The angles at which the two circles cross, near x = 0.533: acos(0.533) is 57.8 degrees on
    // the unit circle, and acos((0.533 - 0.45) / 0.85) is 84.4 on the inner one. They depend on d
    // and r2; change one alone and the crescent's tips no longer close.
    double a_out = 57.8, a_in = 84.4;
    for (int i = 0; i < n; ++i) {
        // The same t runs along both arcs, from the upper crossing round the left side to the
        // lower one, so the crescent opens towards +x.
        double t0 = double(i) / n, t1 = double(i + 1) / n;
        auto outer = [&](double t) {
            double a = (a_out + (360 - 2 * a_out) * t) * M_PI / 180;
            return Vec2(std::cos(a), std::sin(a));
        };
        auto inner = [&](double t) {
            double a = (a_in + (360 - 2 * a_in) * t) * M_PI / 180;
            return Vec2(d + r2 * std::cos(a), r2 * std::sin(a));
        };
        m.push_back(fill({outer(t0), outer(t1), inner(t1), inner(t0)}));
    }
    for (auto& p : m) {
        for (auto& q : p.points) q = Vec2(q.x * 0.9 - 0.1, q.y * 0.9);
    }
    return m;
}

FigureMark make_diamond() {
    return {fill({{0, 0.95}, {0.7, 0.15}, {0, -0.95}, {-0.7, 0.15}}),
            stroke({{-0.7, 0.15}, {0.7, 0.15}}, 0.07, Tone::Body)};
}

FigureMark make_bomb() {
    FigureMark m = {fill(unit_circle({-0.1, -0.15}, 0.68, 0.68), Tone::Dark),
                    fill(rect(0.2, 0.35, 0.5, 0.6), Tone::Dark),
                    stroke({{0.35, 0.6}, {0.5, 0.8}, {0.7, 0.78}}, 0.08, Tone::White),
                    fill(unit_circle({-0.35, 0.1}, 0.14, 0.1), Tone::White)};
    // star() sets only the tone, so each of its parts gets its colour here before it is added.
    for (auto& p : star({0.75, 0.82}, 0.22, 0.09, 5, Tone::Fixed)) {
        p.fixed = Rgba{255, 210, 60, 255};
        m.push_back(p);
    }
    return m;
}

FigureMark make_cross() {
    return {fill(rect(-0.22, -0.9, 0.22, 0.9)), fill(rect(-0.9, -0.22, 0.9, 0.22))};
}

FigureMark make_arrows() {
    // A two-headed arrow along x: the line piece's direction comes from the node's rotation.
    return {fill(rect(-0.5, -0.16, 0.5, 0.16)), fill({{0.45, 0.5}, {0.95, 0}, {0.45, -0.5}}),
            fill({{-0.45, -0.5}, {-0.95, 0}, {-0.45, 0.5}})};
}

// The zigzag outline is not convex, so it is split at y 0.1 into a convex quad and a triangle.
FigureMark make_bolt() {
    return {fill({{0.05, 0.95}, {0.45, 0.95}, {0.1, 0.1}, {-0.35, 0.1}}),
            fill({{-0.35, 0.1}, {0.45, 0.1}, {-0.15, -0.95}})};
}

FigureMark make_rainbow() {
    const Rgba colours[6] = {{235, 64, 58, 255},  {255, 160, 40, 255}, {250, 215, 60, 255},
                             {80, 190, 80, 255},  {60, 140, 235, 255}, {170, 90, 220, 255}};
    FigureMark m;
    for (int i = 0; i < 6; ++i) {
        // The first disc is at the top and the rest follow counter-clockwise in steps of 60
        // degrees. Neighbouring centres are 0.55 apart and the discs 0.52 wide, which leaves a
        // narrow gap.
        double a = M_PI / 2 + 2 * M_PI * i / 6;
        m.push_back(fixed_fill(unit_circle({0.55 * std::cos(a), 0.55 * std::sin(a)}, 0.26, 0.26), colours[i]));
    }
    m.push_back(fill(unit_circle({0, 0}, 0.25, 0.25), Tone::White));
    return m;
}

FigureMark make_question() {
    // Runs clockwise from the left over the top to the lower right; the point added next bends the
    // line back to the middle, above the dot.
    auto hook = arc({0, 0.35}, 0.4, 160, -60, 10);
    hook.push_back({0, -0.25});
    return {stroke(hook, 0.2), fill(unit_circle({0, -0.65}, 0.13, 0.13))};
}

FigureMark make_crystal() {
    FigureMark m;
    // Each line passes through the centre, so three of them, 60 degrees apart, make six arms.
    for (int i = 0; i < 3; ++i) m.push_back(stroke(rotated({{0, -0.85}, {0, 0.85}}, 60.0 * i), 0.1, Tone::White));
    std::vector<Vec2> hex;
    // Corners lie at 0, 60, 120 degrees and so on, the arms at 30, 90, 150, so each arm crosses
    // the middle of a side.
    for (int i = 0; i < 6; ++i) hex.emplace_back(0.35 * std::cos(M_PI / 3 * i), 0.35 * std::sin(M_PI / 3 * i));
    m.push_back(stroke(hex, 0.08, Tone::White, true));
    return m;
}

FigureMark make_dots(const std::vector<Vec2>& at, double r, Tone tone) {
    FigureMark m;
    for (auto& c : at) m.push_back(fill(unit_circle(c, r, r), tone));
    return m;
}

FigureMark make_grid() {
    FigureMark m;
    for (double x : {-0.33, 0.33}) m.push_back(stroke({{x, -0.9}, {x, 0.9}}, 0.1, Tone::Dark));
    for (double y : {-0.33, 0.33}) m.push_back(stroke({{-0.9, y}, {0.9, y}}, 0.1, Tone::Dark));
    return m;
}

FigureMark make_shell() {
    FigureMark m;
    for (int i = 0; i < 5; ++i) {
        // Five wedges of 28 degrees span 20 to 160, which is even about the vertical. All share
        // the point (0, -0.7), and the even ones, so both outer wedges and the middle one, are
        // white.
        double a0 = (20 + 28 * i) * M_PI / 180, a1 = (20 + 28 * (i + 1)) * M_PI / 180;
        m.push_back(fill({{0, -0.7}, {0.9 * std::cos(a0), -0.7 + 1.4 * std::sin(a0)},
                          {0.9 * std::cos(a1), -0.7 + 1.4 * std::sin(a1)}},
                         i % 2 ? Tone::Mark : Tone::White));
    }
    return m;
}

FigureMark make_bars() {
    FigureMark m;
    for (double x : {-0.55, 0.0, 0.55}) m.push_back(fill(rect(x - 0.1, -0.95, x + 0.1, 0.95), Tone::Dark));
    for (double y : {-0.45, 0.45}) m.push_back(fill(rect(-0.9, y - 0.08, 0.9, y + 0.08), Tone::Dark));
    return m;
}

// The oval spans y -0.1 to 1 with the white disc at its lower end, so the petal reaches along +y
// from near the origin.
FigureMark make_petal() { return {fill(unit_circle({0, 0.45}, 0.28, 0.55)), fill(unit_circle({0, -0.1}, 0.18, 0.18), Tone::White)}; }

FigureMark make_ribbon() {
    return {fill(rect(-0.14, -0.95, 0.14, 0.95)), fill(rect(-0.95, -0.14, 0.95, 0.14)),
            fill({{0, 0.1}, {-0.55, 0.55}, {-0.55, 0.05}}), fill({{0, 0.1}, {0.55, 0.55}, {0.55, 0.05}})};
}

FigureMark make_panda() {
    return {fill(unit_circle({-0.62, 0.62}, 0.28, 0.28), Tone::Dark), fill(unit_circle({0.62, 0.62}, 0.28, 0.28), Tone::Dark),
            fill(unit_circle({-0.32, 0.05}, 0.2, 0.27), Tone::Dark), fill(unit_circle({0.32, 0.05}, 0.2, 0.27), Tone::Dark),
            fill(unit_circle({0, -0.35}, 0.13, 0.1), Tone::Dark)};
}

// The shaft starts at x -0.2, just inside the ring's outline at -0.18, and both teeth start on its
// lower edge at y -0.08, so the parts join without gaps.
FigureMark make_key() {
    return {stroke(unit_circle({-0.5, 0}, 0.32, 0.32, 16), 0.14, Tone::Mark, true), fill(rect(-0.2, -0.08, 0.9, 0.08)),
            fill(rect(0.5, -0.4, 0.62, -0.08)), fill(rect(0.75, -0.32, 0.87, -0.08))};
}

FigureMark make_bag() {
    return {fill(unit_circle({0, -0.2}, 0.75, 0.7)), fill({{-0.3, 0.45}, {0.3, 0.45}, {0.45, 0.85}, {-0.45, 0.85}}),
            stroke({{-0.35, 0.45}, {0.35, 0.45}}, 0.1, Tone::Dark)};
}

FigureMark make_plus() { return {fill(rect(-0.15, -0.65, 0.15, 0.65)), fill(rect(-0.65, -0.15, 0.65, 0.15))}; }

// The second arc and arrowhead are the first pair turned by 180 degrees, each (x, y) becoming (-x,
// -y); change one pair and the other has to follow.
FigureMark make_swirl() {
    auto a = arc({0, 0}, 0.6, 20, 160, 8), b = arc({0, 0}, 0.6, 200, 340, 8);
    return {stroke(a, 0.14), stroke(b, 0.14), fill({{-0.85, 0.3}, {-0.35, 0.3}, {-0.6, -0.05}}),
            fill({{0.85, -0.3}, {0.35, -0.3}, {0.6, 0.05}})};
}

FigureMark make_check() {
    return {stroke({{-0.6, 0.05}, {-0.15, -0.45}, {0.7, 0.55}}, 0.22)};
}

// A flower blade reaching out from the centre along +y.
FigureMark make_blade() { return {fill(unit_circle({0, 0.95}, 0.42, 0.75))}; }

// The branch starts at (-0.2, 0.1), a corner of the main line, so the two stay joined.
FigureMark make_crack() {
    return {stroke({{-0.7, 0.6}, {-0.2, 0.1}, {-0.35, -0.2}, {0.2, -0.7}}, 0.08, Tone::Dark),
            stroke({{-0.2, 0.1}, {0.5, 0.3}}, 0.06, Tone::Dark)};
}

// n nested outlines around a mark, square or round, in the mark's tone: the rings of a thick,
// layered body.
FigureMark with_rings(FigureMark base, int n, bool square, Tone tone = Tone::White) {
    for (int i = 0; i < n; ++i) {
        // Rings go inwards from 1.5: n = 2 gives 1.5 and 1.28, and a third would be at 1.06. More
        // than three would cut into a mark that fills the unit square.
        double r = 1.5 - 0.22 * i;
        std::vector<Vec2> outline = square ? rect(-r, -r, r, r) : unit_circle({0, 0}, r, r);
        base.push_back(stroke(std::move(outline), 0.09, tone, true));
    }
    return base;
}

FigureMark pebbles() {
    return make_dots({{-0.5, 0.3}, {0.35, 0.5}, {0.1, -0.1}, {-0.3, -0.55}, {0.55, -0.35}}, 0.18, Tone::Mark);
}

FigureMark chips() {
    return make_dots({{-0.45, 0.35}, {0.4, 0.45}, {0.05, -0.05}, {-0.35, -0.5}, {0.45, -0.4}}, 0.14, Tone::Dark);
}

FigureMark crystal_with_crack() {
    FigureMark m = make_crystal();
    for (auto& part : make_crack()) m.push_back(part);
    return m;
}

// Holds functions instead of finished marks, so a mark costs nothing until it is asked for. A
// number at the end of a name matches the ring count passed to with_rings().
const std::map<std::string, std::function<FigureMark()>>& makers() {
    static const std::map<std::string, std::function<FigureMark()>> m = {
        {"heart", make_heart},
        {"leaf", make_leaf},
        {"drop", make_drop},
        {"star", [] { return star({0, 0}, 0.95, 0.42, 5, Tone::Mark); }},
        {"moon", make_moon},
        {"diamond", make_diamond},
        {"bomb", make_bomb},
        {"cross", make_cross},
        {"arrows", make_arrows},
        {"bolt", make_bolt},
        {"rainbow", make_rainbow},
        {"question", make_question},
        {"crystal", make_crystal},
        {"crystal_rings_2", [] { return with_rings(make_crystal(), 2, true); }},
        {"crystal_ring_crack", [] { return with_rings(crystal_with_crack(), 1, true); }},
        {"chips", chips},
        {"chips_ring", [] { return with_rings(chips(), 1, false, Tone::Dark); }},
        {"pebbles", pebbles},
        {"pebbles_rings_2", [] { return with_rings(pebbles(), 2, true, Tone::Mark); }},
        {"pebbles_ring", [] { return with_rings(pebbles(), 1, true, Tone::Mark); }},
        {"coconut", [] { return make_dots({{-0.3, 0.25}, {0.3, 0.25}, {0, -0.25}}, 0.16, Tone::Dark); }},
        {"shell", make_shell},
        {"grid", make_grid},
        {"bars", make_bars},
        {"petal", make_petal},
        {"ribbon", make_ribbon},
        {"panda", make_panda},
        {"key", make_key},
        {"bag", make_bag},
        {"plus", make_plus},
        {"swirl", make_swirl},
        {"crack", make_crack},
        {"check", make_check},
        {"blade", make_blade},
    };
    return m;
}

}  // namespace

std::vector<Vec2> unit_circle(Vec2 centre, double rx, double ry, int segments) {
    std::vector<Vec2> pts;
    pts.reserve(segments);
    // Stops one step short of a full turn, so the first point is not repeated at the end; a stroke
    // around it needs closed set, as make_key() and with_rings() do.
    for (int i = 0; i < segments; ++i) {
        double a = 2 * M_PI * i / segments;
        pts.emplace_back(centre.x + rx * std::cos(a), centre.y + ry * std::sin(a));
    }
    return pts;
}

const FigureMark* figure_mark(const std::string& name) {
    // Callers get pointers into this map. Inserting into a std::map does not move its other
    // elements, and nothing is erased here, so earlier pointers stay valid; a container that
    // relocates its elements would break them.
    static std::map<std::string, FigureMark> built;
    auto it = built.find(name);
    if (it != built.end()) return &it->second;
    auto maker = makers().find(name);
    // An unknown name is not stored, so it is looked up in both maps each time.
    if (maker == makers().end()) return nullptr;
    return &built.emplace(name, maker->second()).first->second;
}

}  // namespace engine
