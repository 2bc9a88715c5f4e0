/*
 * Turns the list in "edges" into a chain body, and turns that body by "rotation". A rotation
 * change adjusts the present body, while an edges change builds a new one and swaps it in through
 * Collider::replace_body, which moves the attachment along.
 */
#include "GameEx/Components/Colliders/EdgeChainCollider.h"

#include <vector>

#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/PropertyParam.h"

namespace {
const engine::PhysicsMaterial kMaterial{0.1, 0.1, 0.3};
}

const HookTable& EdgeChainCollider::hook_table() {
    static const HookTable table(Collider::hook_table(),
                                 {{"after_set_rotation", handler_of<&EdgeChainCollider::after_set_rotation>()},
                                  {"after_set_edges", handler_of<&EdgeChainCollider::after_set_edges>()}});
    return table;
}

// The body must exist before the first edges arrive, so it starts as a single point at the origin,
// matching the default list below.
EdgeChainCollider::EdgeChainCollider()
    : Collider(engine::PhysicsBody::create_edge_chain({engine::Vec2()}, false, kMaterial)) {
    use_hooks(hook_table());
    engine::Value edges = engine::Value::table();
    edges.push(PhysicsValues::from_point({}));
    register_properties_with_config(
        {{prop::kRotation, 0}, {prop::kMaterial, PhysicsValues::from_material(kMaterial)}, {prop::kEdges, edges}});
}

void EdgeChainCollider::after_set_rotation(Message& message) {
    if (body()) body()->set_rotation_offset(message.property()->x_new_value.to_number());
}

void EdgeChainCollider::after_set_edges(Message& message) {
    std::vector<engine::Vec2> points;
    const engine::Value& edges = message.property()->x_new_value;
    // Value lists count from 1, so n itself is included. Three points such as (0,0), (100,0),
    // (100,50) give an open chain of two segments.
    for (int64_t i = 1, n = edges.len(); i <= n; ++i)
        points.push_back(PhysicsValues::to_point(edges[static_cast<int>(i)]));
    auto chain = engine::PhysicsBody::create_edge_chain(std::move(points), false,
                                                        PhysicsValues::to_material(stored("material"), kMaterial));
    // A new chain knows nothing of earlier writes, so the stored rotation is applied again before
    // it replaces the old body.
    chain->set_rotation_offset(stored("rotation").to_number());
    replace_body(std::move(chain));
}
