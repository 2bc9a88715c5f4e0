/*
 * Approximates the filled sector with points computed in node space, which draw then maps to world
 * space and fills as one polygon.
 */
#include "engine/ui/RadialProgress.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Renderer.h"

namespace engine {

namespace {
constexpr int kSegmentsPerTurn = 64;
}

Ptr<RadialProgress> RadialProgress::create(double percent) {
    auto p = make<RadialProgress>();
    p->set_percent(percent);
    return p;
}

void RadialProgress::set_percent(double p) { percent_ = std::clamp(p, 0.0, 100.0); }

std::vector<Vec2> RadialProgress::sector() const {
    const Size& s = content_size();
    Vec2 c(s.width / 2, s.height / 2);
    double radius = std::min(s.width, s.height) / 2;
    std::vector<Vec2> points{c};
    // Rounded up, so a small sector still gets a segment; 25 percent gives 16, hence 17 arc points
    // after the centre. The minimum of 1 keeps the loop from dividing by zero at 0 percent.
    int segments = std::max(1, static_cast<int>(std::ceil(kSegmentsPerTurn * percent_ / 100)));
    for (int k = 0; k <= segments; ++k) {
        double turn = percent_ / 100 * k / segments;
        double a = M_PI / 2 - turn * 2 * M_PI;  // clockwise from the top
        points.push_back(c + Vec2(std::cos(a), std::sin(a)) * radius);
    }
    return points;
}

void RadialProgress::draw(Renderer& r, const Affine& world, int opacity) {
    if (percent_ <= 0 || opacity <= 0) return;
    auto points = sector();
    for (auto& p : points) p = world.apply(p);
    r.fill_polygon(points, Rgba{color().r, color().g, color().b, static_cast<unsigned char>(opacity)});
}

}  // namespace engine
