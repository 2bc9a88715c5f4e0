/*
 * Sets up the cross special and works out the strips its blast clears. The fuse state reaches the
 * geometry through one property, the multiplier, which use_area writes and select_area reads. So
 * use_area has to run before the selection for the wider area to apply.
 */
#include "GameEx/Components/Sugars/CrossSugar.h"

#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Components/Selectors/SelectorProperties.h"
#include "GameEx/Components/Sugars/SugarProperties.h"
#include "GameEx/Foundations/ObjectProperties.h"

using engine::Value;

CrossSugar::CrossSugar() {
    get_category().add("special");
    get_category().add("cross");
    get_category().add("ten");
    add_special_states();
    // The impulser is never asked to push: a cross's blast moves nothing.
    add_blast_components("BoxSelector", true, blast_filter());
    register_listeners_with_config(special_listeners());
    register_properties_with_config({{prop::kDynamic, true},
                                     {prop::kColor, "ten"},
                                     {prop::kSelectWidth, 15},
                                     {prop::kSelectMultiplier, 1},
                                     {prop::kSelectInterval, 240},
                                     {prop::kRadius, 60},
                                     {prop::kState, "normal"},
                                     {prop::kMaterial, PhysicsValues::from_material({0.1, 0.0, 0.0})},
                                     {prop::kIgniteDelay, 1.5},
                                     {prop::kType, "ten"},
                                     {prop::kBanIgnite, false},
                                     {prop::kId, "cross"}});
}

// Writes both cases, so a cross that once had the wide area goes back to a single column and row.
void CrossSugar::use_area(bool ignited) { set(prop::kSelectMultiplier, ignited ? 2 : 1); }

Value CrossSugar::select_area(const engine::Vec2& p, bool lock) {
    // The strip size is written on each selection, so a changed "select_width" applies from the
    // next one.
    get_component("selector")
        ->set(prop::kSelectSize, PhysicsValues::from_size({get(prop::kSelectWidth).to_number(15), kStripLength}));
    const int m = get(prop::kSelectMultiplier).to_int(1);
    const double d = get(prop::kSelectInterval).to_number(240);
    // Half the span of the strips, which centres them on p. With m = 2 and d = 240 it is 120,
    // giving strips at -120 and +120; with m = 1 it is 0 and the strip runs through p itself.
    const double o = (m - 1) * d / 2;
    const engine::Vec2 first{p.x - o, p.y - o};
    Value result = Value::table();
    for (int i = 0; i < m; ++i) add_strip({first.x + i * d, first.y}, 0, lock, result);
    // The same strip turned by 90 degrees, now stepped along y, gives the rows.
    for (int i = 0; i < m; ++i) add_strip({first.x, first.y + i * d}, 90, lock, result);
    return result;
}
