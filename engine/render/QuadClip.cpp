#include "engine/render/QuadClip.h"

#include <cmath>

namespace engine {

namespace {
// Keeps the part of a convex polygon on one side of the line x = bound (on_y: y = bound): at or
// past it when above, at or before it otherwise.
std::vector<QuadClip::Corner> cut(const std::vector<QuadClip::Corner>& in, bool on_y, double bound, bool above) {
    auto coord = [on_y](const QuadClip::Corner& c) { return on_y ? c.at.y : c.at.x; };
    auto inside = [&](const QuadClip::Corner& c) { return above ? coord(c) >= bound : coord(c) <= bound; };
    std::vector<QuadClip::Corner> out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const QuadClip::Corner &a = in[i], &b = in[(i + 1) % in.size()];
        if (inside(a)) out.push_back(a);
        if (inside(a) != inside(b)) {
            const double t = (bound - coord(a)) / (coord(b) - coord(a));
            out.push_back({a.at + (b.at - a.at) * t, a.uv + (b.uv - a.uv) * t});
        }
    }
    return out;
}
}  // namespace

std::vector<QuadClip::Corner> QuadClip::clip(const Corner quad[4], const Rect& area) {
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(quad[i].at.x) || !std::isfinite(quad[i].at.y)) return {};
    std::vector<Corner> p(quad, quad + 4);
    p = cut(p, false, area.origin.x, true);
    p = cut(p, false, area.origin.x + area.size.width, false);
    p = cut(p, true, area.origin.y, true);
    p = cut(p, true, area.origin.y + area.size.height, false);
    if (p.size() < 3) p.clear();
    return p;
}

}  // namespace engine
