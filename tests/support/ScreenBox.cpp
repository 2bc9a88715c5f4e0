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
    const engine::Vec2 a = node->convert_to_world_space(local.origin);
    const engine::Vec2 b = node->convert_to_world_space({local.origin.x + local.size.width, local.origin.y + local.size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

std::optional<ScreenBox> ScreenBox::clip_of(const engine::Node* node) {
    if (!node->clip_rect()) return std::nullopt;
    return of(node, *node->clip_rect());
}

bool ScreenBox::inside(const ScreenBox& o) const {
    return left >= o.left - kSlack && bottom >= o.bottom - kSlack && right <= o.right + kSlack && top <= o.top + kSlack;
}

bool ScreenBox::overlaps(const ScreenBox& o) const {
    return left < o.right - kSlack && o.left < right - kSlack && bottom < o.top - kSlack && o.bottom < top - kSlack;
}

std::ostream& operator<<(std::ostream& out, const ScreenBox& b) {
    return out << "[" << b.left << ", " << b.bottom << " .. " << b.right << ", " << b.top << "]";
}

}  // namespace testenv
