/*
 * Answers a selection by describing a box to the scene: the filter forms the base of a query
 * record, and the shape, position, rotation and scales are added to it. All of them are read from
 * the properties on each request, so a change made between two requests counts at the next one.
 */
#include "GameEx/Components/Selectors/BoxSelector.h"

#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/Selectors/SelectorProperties.h"
#include "GameEx/Foundations/ObjectMessages.h"

BoxSelector::BoxSelector() : c_shape_(QueryShape::box()) {
    register_listeners_with_config({{msg::kDestroy, {handler_of<&BoxSelector::on_destroy>(), nullptr}}});
    register_properties_with_config({{prop::kSelectSize, PhysicsValues::from_size({1, 1})},
                                     {prop::kSelectRotation, 0},
                                     {prop::kPosition, PhysicsValues::from_point({})},
                                     {prop::kFilter, engine::Value::table()}});
}

engine::Value BoxSelector::select(const Request&) {
    const engine::Size size = PhysicsValues::to_size(get(prop::kSelectSize));
    engine::Value record = query_with_filter(get(prop::kFilter));
    record.set("c_shape", c_shape_);
    record.set("t_p", get(prop::kPosition));
    record.set("n_rotation", get(prop::kSelectRotation).to_number());
    // The full width and height serve as scales, so a size of 200 by 50 gives 200 and 50.
    record.set("n_scale_x", size.width);
    record.set("n_scale_y", size.height);
    return ask_scene(msg::kQueryShape, record);
}

void BoxSelector::on_destroy(Message&) { c_shape_ = nullptr; }
