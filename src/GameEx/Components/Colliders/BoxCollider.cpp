/*
 * Scales a 1 x 1 body so that its scale equals the size in the properties. The width and height
 * hooks each set both sides at once, taking the new side from the message and the other from the
 * stored property.
 */
#include "GameEx/Components/Colliders/BoxCollider.h"

#include <limits>

#include "GameEx/Components/Colliders/ColliderProperties.h"
#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/PropertyParam.h"

namespace {
// In the order density, restitution, friction: light, without bounce and without friction.
const engine::PhysicsMaterial kMaterial{0.1, 0, 0};
}

const HookTable& BoxCollider::hook_table() {
    static const HookTable table(Collider::hook_table(),
                                 {{"after_set_width", handler_of<&BoxCollider::after_set_width>()},
                                  {"after_set_height", handler_of<&BoxCollider::after_set_height>()}});
    return table;
}

BoxCollider::BoxCollider() : Collider(engine::PhysicsBody::create_box({1, 1}, kMaterial)) {
    use_hooks(hook_table());
    register_properties_with_config({{prop::kWidth, 100},
                                     {prop::kHeight, 100},
                                     {prop::kMaterial, PhysicsValues::from_material(kMaterial)},
                                     {prop::kDynamic, false},
                                     {prop::kVelocity, PhysicsValues::from_point({})},
                                     {prop::kMoment, std::numeric_limits<double>::infinity()}});
}

// The 1 leaves the unit box unscaled on a side not yet known. If width 200 arrives first, the
// scale is 200 x 1, and height 50 then makes it 200 x 50.
double BoxCollider::side(std::string_view name) {
    const engine::Value& v = stored(name);
    return v.is_nil() ? 1 : PhysicsValues::to_length(v, name);
}

void BoxCollider::after_set_width(Message& message) {
    // The body is gone once the collider has handled "destroy"; a later write is then ignored.
    if (body())
        body()->set_default_scale(PhysicsValues::to_length(message.property()->x_new_value, "width"), side("height"));
}

void BoxCollider::after_set_height(Message& message) {
    if (body())
        body()->set_default_scale(side("width"), PhysicsValues::to_length(message.property()->x_new_value, "height"));
}
