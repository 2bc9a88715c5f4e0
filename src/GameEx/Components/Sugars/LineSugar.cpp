/*
 * Builds a special whose blast covers one strip, or two parallel strips once ignited. use_area()
 * stores the strip count in a property and select_area() reads it back with the interval and the
 * angle, so the count has to be set before the area is asked for. report_finish() then tells the
 * scene and the piece itself that the removal has ended.
 */
#include "GameEx/Components/Sugars/LineSugar.h"

#include <cmath>
#include <numbers>

#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Components/Filters/PieceTraits.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/Selectors/SelectorProperties.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Sugars/SugarProperties.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"

using engine::Value;

LineSugar::LineSugar() {
    get_category().add("special");
    get_category().add("line");
    add_special_states();
    add_blast_components("BoxSelector", false,
                         area_filter(PieceTraits::Struck));
    register_listeners_with_config(special_listeners());
    register_listeners_with_config({{msg::kReset, {handler_of<&LineSugar::on_line_reset>(), nullptr}}});
    register_properties_with_config({{prop::kDynamic, true},
                                     {prop::kColor, "line"},
                                     {prop::kSelectWidth, 15},
                                     {prop::kSelectMultiplier, 1},
                                     {prop::kSelectInterval, 240},
                                     {prop::kRadius, 60},
                                     {prop::kState, "normal"},
                                     {prop::kMaterial, PhysicsValues::from_material({0.1, 0.0, 0.0})},
                                     {prop::kIgniteDelay, 1.5},
                                     {prop::kType, "line"},
                                     {prop::kBanIgnite, false},
                                     {prop::kLineAngle, 135}});
    // Comes after the registration above because the width is read back from prop::kSelectWidth.
    get_component("selector")
        ->set(prop::kSelectSize, PhysicsValues::from_size({get(prop::kSelectWidth).to_number(15), kStripLength}));
}

void LineSugar::use_area(bool ignited) { set(prop::kSelectMultiplier, ignited ? 2 : 1); }

// The strips are spread evenly around p along u, which is perpendicular to them. At angle 0 with n
// = 2 and d = 240, u is (1, 0), start lies 120 left of p and the second strip 120 right of it.
// With n = 1 the offset is 0 and the strip runs through p.
Value LineSugar::select_area(const engine::Vec2& p, bool lock) {
    const int n = get(prop::kSelectMultiplier).to_int(1);
    const double d = get(prop::kSelectInterval).to_number(240);
    const double angle = get(prop::kLineAngle).to_number(0);
    const double radians = -angle * std::numbers::pi / 180;
    const engine::Vec2 u{std::cos(radians), std::sin(radians)};
    const engine::Vec2 start = p - u * ((n - 1) * d / 2);
    Value result = Value::table();
    for (int i = 0; i < n; ++i) add_strip(start + u * (i * d), angle, lock, result);
    return result;
}

void LineSugar::report_finish(const Value& list) {
    send_scene(msg::kSpecialRemoveFinish, special_record(list));
    send_self(msg::kRemoveFinished);
    send_scene(msg::kRemoveSugar, this);
    send_scene(msg::kFinishAction, "");
}

// The angle is drawn after the shared reset, so it replaces an angle set there; a draw of 3 gives
// 135. Without a generator the current angle stays.
void LineSugar::on_line_reset(Message& message) {
    on_special_reset(message);
    if (auto& generator = globals().RandomGenerator) set(prop::kLineAngle, 45 * generator->rand(0, 8));
}
