/*
 * Answers a selection by asking the scene which pieces meet a circle, sending the filter, shape,
 * centre and radius in one query record. Radius and filter are read on each request, so changed
 * properties apply from the next one.
 */
#include "GameEx/Components/Selectors/CircleSelector.h"

#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/Selectors/SelectorProperties.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"

CircleSelector::CircleSelector() : c_shape_(QueryShape::circle()) {
    register_listeners_with_config({{msg::kDestroy, {handler_of<&CircleSelector::on_destroy>(), nullptr}}});
    register_properties_with_config({{prop::kSelectRadius, 120}, {prop::kFilter, engine::Value::table()}});
}

engine::Value CircleSelector::select(const Request& request) {
    engine::Vec2 centre = request.position;
    // A separate flag marks a missing position, since (0, 0) is a valid centre. Without a position
    // the selector must already have an owner, whose current position is then used.
    if (!request.has_position) {
        ERROR_ASSERT(owner() != nullptr, "[CircleSelector][select] : no position and no owner to centre on");
        centre = owner()->position();
    }
    const double radius = PhysicsValues::to_length(get(prop::kSelectRadius), "select_radius");
    engine::Value record = query_with_filter(get(prop::kFilter));
    record.set("c_shape", c_shape_);
    record.set("t_p", PhysicsValues::from_point(centre));
    record.set("n_rotation", 0);
    // Both scales hold the radius, not the diameter: the default gives 120 and 120.
    record.set("n_scale_x", radius);
    record.set("n_scale_y", radius);
    return ask_scene(msg::kQueryShape, record);
}

void CircleSelector::on_destroy(Message&) { c_shape_ = nullptr; }
