/*
 * Builds the board's frame from a collider and a drawn outline, and keeps the drawing in step with
 * two properties through hooks. Setting "edges" redraws the whole rail, and setting "rotation"
 * turns the outline node without redrawing it.
 */
#include "GameEx/Components/Sugars/FrameSugar.h"

#include "GameEx/Components/Colliders/EdgeChainCollider.h"
#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/PropertyParam.h"

namespace {
constexpr double kRailWidth = 18, kRailCore = 10;
const engine::Rgba kRailEdge{120, 78, 52, 255}, kRailFill{232, 196, 150, 255};
}  // namespace

const HookTable& FrameSugar::hook_table() {
    static const HookTable table(GameObject::hook_table(),
                                 {{"after_set_edges", handler_of<&FrameSugar::after_set_edges>()},
                                  {"after_set_rotation", handler_of<&FrameSugar::after_set_rotation>()}});
    return table;
}

FrameSugar::FrameSugar() : c_outline_(engine::DrawNode::create()) {
    use_hooks(hook_table());
    add_child(c_outline_.get());
    add_component(engine::make<EdgeChainCollider>().get(), "collider");
    get_category().add("frame");
    // The frame starts with a single point at the origin, which makes no segment, so nothing is
    // drawn until real edges are set.
    engine::Value edges = engine::Value::table();
    edges.push(PhysicsValues::from_point({}));
    register_properties_with_config(
        {{prop::kMaterial, PhysicsValues::from_material({0.1, 0, 0})}, {prop::kRotation, 0}, {prop::kEdges, edges}});
}

// Clears first, or the old rail would stay under the new one. Four points give three segments,
// 1-2, 2-3 and 3-4; nothing joins the last point to the first, so a closed rail must repeat its
// first point at the end. The wide edge goes down before the narrower fill, which leaves a border
// showing.
void FrameSugar::after_set_edges(Message& message) {
    const engine::Value& edges = message.property()->x_new_value;
    c_outline_->clear();
    for (int i = 2, n = static_cast<int>(edges.len()); i <= n; ++i) {
        const engine::Vec2 from = PhysicsValues::to_point(edges[i - 1]), to = PhysicsValues::to_point(edges[i]);
        c_outline_->draw_segment(from, to, kRailWidth, kRailEdge);
        c_outline_->draw_segment(from, to, kRailCore, kRailFill);
    }
}

void FrameSugar::after_set_rotation(Message& message) {
    c_outline_->set_rotation(message.property()->x_new_value.to_number());
}
