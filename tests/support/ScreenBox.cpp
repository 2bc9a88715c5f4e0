/*
 * Converts a rectangle of a node's own space to world space corner by corner, keeps the extremes
 * as an upright box, and compares such boxes with a small tolerance. The whole-content and
 * clip-rectangle forms both go through the rectangle form.
 */
#include "support/ScreenBox.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace testenv {

namespace {
constexpr double kSlack = 0.5;
}

ScreenBox ScreenBox::of(const engine::Node* node) {
    const engine::Size s = node->content_size();
    return of(node, engine::Rect(0, 0, s.width, s.height));
}

ScreenBox ScreenBox::of(const engine::Node* node, const engine::Rect& local) {
    // All four corners: a turned node's box is wider than its diagonal's.
    const double x0 = local.origin.x, y0 = local.origin.y, x1 = x0 + local.size.width, y1 = y0 + local.size.height;
    // Starts inside out, so the first corner replaces all four sides.
    ScreenBox box{1e300, 1e300, -1e300, -1e300};
    for (const engine::Vec2 corner : {engine::Vec2(x0, y0), engine::Vec2(x1, y0), engine::Vec2(x0, y1), engine::Vec2(x1, y1)}) {
        const engine::Vec2 w = node->convert_to_world_space(corner);
        box = {std::min(box.left, w.x), std::min(box.bottom, w.y), std::max(box.right, w.x), std::max(box.top, w.y)};
    }
    return box;
}

std::optional<ScreenBox> ScreenBox::clip_of(const engine::Node* node) {
    if (!node->clip_rect()) return std::nullopt;
    return of(node, *node->clip_rect());
}

bool ScreenBox::inside(const ScreenBox& o) const {
    // Slack loosens this check: a right edge of 100.4 still counts as inside one of 100, while
    // 100.6 does not.
    return left >= o.left - kSlack && bottom >= o.bottom - kSlack && right <= o.right + kSlack && top <= o.top + kSlack;
}

bool ScreenBox::overlaps(const ScreenBox& o) const {
    // Slack works the other way here: boxes sharing 0.5 or less on either axis count as clear of
    // each other.
    return left < o.right - kSlack && o.left < right - kSlack && bottom < o.top - kSlack && o.bottom < top - kSlack;
}

std::ostream& operator<<(std::ostream& out, const ScreenBox& b) {
    return out << "[" << b.left << ", " << b.bottom << " .. " << b.right << ", " << b.top << "]";
}

}  // namespace testenv
