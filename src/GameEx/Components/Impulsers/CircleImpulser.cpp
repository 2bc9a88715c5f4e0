/*
 * Answers an impulse at a point by asking its own selector component for the objects nearby and
 * sending each one a vector that points away from that point. The selector is created in the
 * constructor and set up again for each impulse. Its answer comes back in the query message
 * itself, so the query is kept until the list has been read.
 */
#include "GameEx/Components/Impulsers/CircleImpulser.h"

#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Components/Impulsers/ImpulserMessages.h"
#include "GameEx/Components/Impulsers/ImpulserProperties.h"
#include "GameEx/Components/Selectors/SelectorProperties.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ObjectProperties.h"

namespace {
constexpr double kRadius = 240;
constexpr double kStrength = 500000;
}  // namespace

CircleImpulser::CircleImpulser() {
    add_component(level().factory().get("CircleSelector"), "selector");
    register_listeners_with_config({{msg::kApplyImpulse, {handler_of<&CircleImpulser::on_apply_impulse>(), nullptr}}});
    register_properties_with_config({{prop::kImpulseForce, 1000}});
}

// The vector's length is the same at any distance; only its direction varies. With the centre at
// (100, 100) and an object at (130, 140), away is (30, 40) and its length 50, so the factor is
// 10000 and the vector sent is (300000, 400000), of length 500000.
void CircleImpulser::on_apply_impulse(Message& message) {
    GameObject* selector = get_component("selector");
    const engine::Vec2 centre = PhysicsValues::to_point(message.x_param);
    selector->set(prop::kSelectRadius, kRadius);
    selector->set(prop::kFilter, engine::Value::table());
    auto ask = MessagePool::get_free_ex(
        msg::kSelect, engine::Value::record({{"position", PhysicsValues::from_point(centre)}, {"ban_message", true}}));
    selector->send_message(*ask);
    for (const engine::Value& item : ask->x_result.as_table().sequence()) {
        auto* object = item.as<GameObject>();
        if (!object) continue;
        const engine::Vec2 away = object->position() - centre;
        const double length = away.length();
        // An object exactly on the centre has no direction, and the division below would be by
        // zero.
        if (length == 0) continue;
        object->send_message(MessagePool::get_free_ex(
            msg::kApplyImpulse, PhysicsValues::from_point(away * (kStrength / length)), Message::N_TUNNEL, this));
    }
}
