#pragma once
#include <array>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// Splits a simple polygon (convex or not, either winding) into triangles by ear clipping.
// Degenerate corners are dropped; a polygon that crosses itself is finished as a fan rather
// than left half drawn.
class Triangulator {
public:
    using Triangle = std::array<int, 3>;
    static std::vector<Triangle> triangulate(const std::vector<Vec2>& points);
};

}  // namespace engine
