#pragma once
#include <optional>
#include <ostream>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace testenv {

// Where a node stands on screen: the world box of its content (or of a rectangle of its own
// space), for "inside its panel" and "clear of its neighbour" checks. Half a point of slack
// absorbs rounding of scaled layouts.
struct ScreenBox {
    double left = 0, bottom = 0, right = 0, top = 0;

    static ScreenBox of(const engine::Node* node);
    static ScreenBox of(const engine::Node* node, const engine::Rect& local);
    // The node's clip rectangle on screen; nothing when it does not clip.
    static std::optional<ScreenBox> clip_of(const engine::Node* node);

    bool inside(const ScreenBox& outer) const;
    bool overlaps(const ScreenBox& other) const;
};

std::ostream& operator<<(std::ostream& out, const ScreenBox& b);

}  // namespace testenv
