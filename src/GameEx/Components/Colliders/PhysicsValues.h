#pragma once
#include <string_view>

#include "engine/base/Value.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/base/Geometry.h"

// How physics values travel in properties and messages: a point is {x, y}, a size
// {width, height}, a material {density, restitution, friction}. Level maps store some numbers as
// text, so every number may also be numeric text.
class PhysicsValues {
public:
    static engine::Vec2 to_point(const engine::Value& v);
    static engine::Value from_point(const engine::Vec2& p);
    static engine::Size to_size(const engine::Value& v);
    static engine::Value from_size(const engine::Size& s);
    // Fields the record leaves out keep the fallback's.
    static engine::PhysicsMaterial to_material(const engine::Value& v, const engine::PhysicsMaterial& fallback);
    static engine::Value from_material(const engine::PhysicsMaterial& m);
    // A number for the named property; anything that does not read as one is an error naming it.
    static double to_length(const engine::Value& v, std::string_view property);
};
