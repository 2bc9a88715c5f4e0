#pragma once
#include "engine/base/Value.h"
#include "engine/base/Geometry.h"

// Vector helpers and the filtered deep copy. Arguments are never modified.
class Function {
public:
    static double caculate_distance(const engine::Vec2& p1, const engine::Vec2& p2 = {});
    // p1 - p2.
    static engine::Vec2 caculate_direction(const engine::Vec2& p1, const engine::Vec2& p2 = {});
    // Unit vector; (0, 0) for a zero-length vector.
    static engine::Vec2 normalize(const engine::Vec2& v);
    // Scalar projection of v on d; 0 for a zero-length d.
    static double caculate_projection(const engine::Vec2& v, const engine::Vec2& d);
    // Degrees clockwise from +x, in [-180, 180): usable directly as a node rotation.
    static double caculate_angle(const engine::Vec2& d);
    // Deep copy of tables; filter maps a key name to "ref" (share the value) or "del" (leave the
    // key out) at every depth. Other values are returned as they are. A table that contains
    // itself is an ERROR_ASSERT.
    static engine::Value copy(const engine::Value& value, const engine::Value& filter = engine::Value());
};

using UtilFunction = Function;
