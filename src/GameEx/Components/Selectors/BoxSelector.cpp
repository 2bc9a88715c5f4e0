#include "GameEx/Components/Selectors/BoxSelector.h"

#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Foundations/ObjectMessages.h"

BoxSelector::BoxSelector() : c_shape_(QueryShape::box()) {
    register_listeners_with_config({{msg::kDestroy, {handler_of<&BoxSelector::on_destroy>(), nullptr}}});
    register_properties_with_config({{"select_size", PhysicsValues::from_size({1, 1})},
                                     {"select_rotation", 0},
                                     {"position", PhysicsValues::from_point({})},
                                     {"filter", engine::Value::table()}});
}

engine::Value BoxSelector::select(const Request&) {
    const engine::Size size = PhysicsValues::to_size(get("select_size"));
    engine::Value record = query_with_filter(get("filter"));
    record.set("c_shape", c_shape_);
    record.set("t_p", get("position"));
    record.set("n_rotation", get("select_rotation").to_number());
    record.set("n_scale_x", size.width);
    record.set("n_scale_y", size.height);
    return ask_scene(msg::kQueryShape, record);
}

void BoxSelector::on_destroy(Message&) { c_shape_ = nullptr; }
