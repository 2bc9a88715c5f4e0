/*
 * Scales a unit circle to the radius property and passes the moment property on to the body. Both
 * hooks add to those of Collider, which handles material, dynamic and velocity.
 */
#include "GameEx/Components/Colliders/CircleCollider.h"

#include <limits>

#include "GameEx/Components/Colliders/ColliderProperties.h"
#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/PropertyParam.h"

namespace {
const engine::PhysicsMaterial kMaterial{0.1, 0, 0};
}

// Built once on first use and shared by all circle colliders; the base table comes first, so the
// inherited hooks stay in force.
const HookTable& CircleCollider::hook_table() {
    static const HookTable table(Collider::hook_table(),
                                 {{"after_set_radius", handler_of<&CircleCollider::after_set_radius>()},
                                  {"after_set_moment", handler_of<&CircleCollider::after_set_moment>()}});
    return table;
}

CircleCollider::CircleCollider() : Collider(engine::PhysicsBody::create_circle(1, kMaterial)) {
    use_hooks(hook_table());
    register_properties_with_config({{prop::kRadius, 60},
                                     {prop::kMaterial, PhysicsValues::from_material(kMaterial)},
                                     {prop::kDynamic, true},
                                     {prop::kVelocity, PhysicsValues::from_point({})},
                                     {prop::kMoment, std::numeric_limits<double>::infinity()}});
}

// The body was created with radius 1, so the scale is the radius itself: 60 gives a circle of
// radius 60.
void CircleCollider::after_set_radius(Message& message) {
    if (body()) body()->set_default_scale(PhysicsValues::to_length(message.property()->x_new_value, "radius"));
}

// Without this hook the infinite default would only be stored and would not reach the body.
void CircleCollider::after_set_moment(Message& message) {
    if (body()) body()->set_moment(PhysicsValues::to_length(message.property()->x_new_value, "moment"));
}
