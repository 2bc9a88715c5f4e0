#include "GameEx/Components/Sugars/CrossSugar.h"

#include "GameEx/Components/Colliders/PhysicsValues.h"

using engine::Value;

CrossSugar::CrossSugar() {
    get_category().add("special");
    get_category().add("cross");
    get_category().add("ten");
    add_special_states();
    // The impulser is never asked to push: a cross's blast moves nothing.
    add_blast_components("BoxSelector", true, blast_filter());
    register_listeners_with_config(special_listeners());
    register_properties_with_config({{"dynamic", true},
                                     {"color", "ten"},
                                     {"select_width", 15},
                                     {"select_multiplier", 1},
                                     {"select_interval", 240},
                                     {"radius", 60},
                                     {"state", "normal"},
                                     {"material", PhysicsValues::from_material({0.1, 0.0, 0.0})},
                                     {"ignite_delay", 1.5},
                                     {"type", "ten"},
                                     {"ban_ignite", false},
                                     {"id", "cross"}});
}

void CrossSugar::use_area(bool ignited) { set("select_multiplier", ignited ? 2 : 1); }

Value CrossSugar::select_area(const engine::Vec2& p, bool lock) {
    get_component("selector")
        ->set("select_size", PhysicsValues::from_size({get("select_width").to_number(15), kStripLength}));
    const int m = get("select_multiplier").to_int(1);
    const double d = get("select_interval").to_number(240);
    const double o = (m - 1) * d / 2;
    const engine::Vec2 first{p.x - o, p.y - o};
    Value result = Value::table();
    for (int i = 0; i < m; ++i) add_strip({first.x + i * d, first.y}, 0, lock, result);
    for (int i = 0; i < m; ++i) add_strip({first.x, first.y + i * d}, 90, lock, result);
    return result;
}
