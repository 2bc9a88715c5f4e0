/*
 * Records shapes as plain data and replays them at each draw. Drawing maps the points into world
 * space, scales the widths and fades the colours on the way to the renderer, and leaves the
 * recorded list untouched for the next frame.
 */
#include "engine/scene/DrawNode.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The product is computed as int, so it cannot wrap: alpha 200 at opacity 128 gives 100.
Rgba faded(Rgba c, int opacity) { return Rgba{c.r, c.g, c.b, static_cast<unsigned char>(c.a * opacity / 255)}; }
}  // namespace

void DrawNode::draw_segment(Vec2 from, Vec2 to, double width, Rgba color) {
    // Lines carry their colour in the line slot and leave fill empty; dots do the reverse.
    shapes_.push_back(Shape{Kind::Line, {from, to}, width, {}, color, false});
}

void DrawNode::draw_polygon(const std::vector<Vec2>& points, Rgba fill, double border_width, Rgba border) {
    shapes_.push_back(Shape{Kind::Polygon, points, border_width, fill, border, true});
}

void DrawNode::draw_circle(Vec2 centre, double radius, double width, Rgba color) {
    // Smooth enough at any size a screen shows.
    const double wanted = radius / 2;  // compared before the cast: a radius may be huge or NaN
    // A radius of 100 gives 50 corners and one of 20 gets the minimum of 24; NaN fails both
    // comparisons and also ends at 24.
    const int n = wanted >= 128 ? 128 : wanted >= 24 ? static_cast<int>(wanted) : 24;
    std::vector<Vec2> ring;
    for (int k = 0; k < n; ++k) {
        double a = 2 * M_PI * k / n;
        ring.push_back(centre + Vec2(std::cos(a), std::sin(a)) * radius);
    }
    shapes_.push_back(Shape{Kind::Line, std::move(ring), width, {}, color, true});
}

void DrawNode::draw_dot(Vec2 centre, double radius, Rgba color) {
    shapes_.push_back(Shape{Kind::Dot, {centre}, radius, color, {}, false});
}

void DrawNode::draw(Renderer& r, const Affine& world, int opacity) {
    if (opacity <= 0) return;
    // The root of the area change gives one factor for widths under uneven scaling: 2 by 8 counts
    // as 4.
    double scale = std::sqrt(std::abs(world.a * world.d - world.b * world.c));
    std::vector<Vec2> pts;
    for (const Shape& s : shapes_) {
        pts.clear();
        for (const Vec2& p : s.points) pts.push_back(world.apply(p));
        switch (s.kind) {
        case Kind::Dot:
            r.fill_circle(pts[0], s.width * scale, faded(s.fill, opacity));
            break;
        case Kind::Polygon:
            r.fill_polygon(pts, faded(s.fill, opacity));
            if (s.width > 0) r.draw_polyline(pts, s.width * scale, faded(s.line, opacity), true);
            break;
        case Kind::Line:
            r.draw_polyline(pts, s.width * scale, faded(s.line, opacity), s.closed);
            break;
        }
    }
}

}  // namespace engine
