/*
 * Converts between engine structs and the records used in properties and messages, in pairs of to_
 * and from_ that share the same field names. Only to_length rejects a value that is not a number;
 * the others read their fields without a check.
 */
#include "GameEx/Components/Colliders/PhysicsValues.h"

#include <string>

#include "GameEx/Foundations/Utils/GlobalHelpers.h"

namespace {
// Built once, so that reading a field doesn't make a new key value each time.
const engine::Value kX("x"), kY("y"), kWidth("width"), kHeight("height");
const engine::Value kDensity("density"), kRestitution("restitution"), kFriction("friction");
}  // namespace

engine::Vec2 PhysicsValues::to_point(const engine::Value& v) { return {v.get(kX).to_number(), v.get(kY).to_number()}; }

engine::Value PhysicsValues::from_point(const engine::Vec2& p) {
    return engine::Value::record({{"x", p.x}, {"y", p.y}});
}

engine::Size PhysicsValues::to_size(const engine::Value& v) {
    return {v.get(kWidth).to_number(), v.get(kHeight).to_number()};
}

engine::Value PhysicsValues::from_size(const engine::Size& s) {
    return engine::Value::record({{"width", s.width}, {"height", s.height}});
}

// Each field falls back by itself: {density: 2} with the fallback 0.1, 0, 0 gives 2, 0, 0.
engine::PhysicsMaterial PhysicsValues::to_material(const engine::Value& v, const engine::PhysicsMaterial& fallback) {
    return {v.get(kDensity).to_number(fallback.density), v.get(kRestitution).to_number(fallback.restitution),
            v.get(kFriction).to_number(fallback.friction)};
}

engine::Value PhysicsValues::from_material(const engine::PhysicsMaterial& m) {
    return engine::Value::record({{"density", m.density}, {"restitution", m.restitution}, {"friction", m.friction}});
}

// Numeric text passes, so "60" gives 60; the property name serves only the error message.
double PhysicsValues::to_length(const engine::Value& v, std::string_view property) {
    if (!v.is_numeric())
        ASSERT_FAIL("[PhysicsValues] : " + std::string(property) + " [" + v.describe() + "] is not a number");
    return v.to_number();
}
