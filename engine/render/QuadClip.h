#pragma once
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// Cuts a textured quad down to the part inside an axis-aligned rectangle, carrying each corner's
// texture coordinates along: SDL's software triangles count in 32-bit integers and go wrong (and
// read past the picture) for triangles tens of thousands of pixels across.
class QuadClip {
public:
    struct Corner {
        Vec2 at;  // in pixels
        Vec2 uv;  // 0..1 across the picture
    };
    // The part of the convex quad inside area, corners in order (none when nothing is inside, or
    // a point is not a number); a fan from the first corner covers it.
    static std::vector<Corner> clip(const Corner quad[4], const Rect& area);
};

}  // namespace engine
