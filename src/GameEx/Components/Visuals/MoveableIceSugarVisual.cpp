/*
 * Shows a cookie whose skin depends on its layers and whose size follows the radius.
 * LayeredSugarVisual carries the layers; the code here supplies the skin name, the crumbs for a
 * lost layer and a radius hook. The start of a removal throws the same crumbs as a lost layer.
 */
#include "GameEx/Components/Visuals/MoveableIceSugarVisual.h"

#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/PropertyParam.h"

namespace {
constexpr double kUnit = 60;
constexpr double kParticleUnit = 64;
}  // namespace

const HookTable& MoveableIceSugarVisual::hook_table() {
    static const HookTable table(LayeredSugarVisual::hook_table(),
                                 {{"after_set_radius", handler_of<&MoveableIceSugarVisual::after_set_radius>()}});
    return table;
}

MoveableIceSugarVisual::MoveableIceSugarVisual()
    : LayeredSugarVisual("moveable_ice_sugar_spine", 0, "cookie", "barrier_107_tishi", "barrier_107_tishi_end") {
    use_hooks(hook_table());
    register_listeners_with_config(layered_listeners(false));
    register_listeners_with_config(
        {{msg::kRemoveStarted, {handler_of<&MoveableIceSugarVisual::on_remove_started>(), nullptr}}});
    register_properties_with_config({{prop::kRadius, 60}, {prop::kLayers, 1}});
}

// Every count but 1 takes the darker skin, 0 included.
std::string MoveableIceSugarVisual::skin_for(int layers) const { return layers == 1 ? "cookie" : "cookie2"; }

void MoveableIceSugarVisual::lost_layer() {
    // Body and crumbs have different units: a radius of 60 gives the body a scale of 60 / 60 = 1
    // but the crumbs 60 / 64 = 0.9375.
    add_particle("moveable_ice_remove_particle", 0, get(prop::kRadius).to_number(kUnit) / kParticleUnit);
}

void MoveableIceSugarVisual::after_set_radius(Message& message) {
    set_scale(message.property()->x_new_value.to_number(kUnit) / kUnit);
}

void MoveableIceSugarVisual::on_remove_started(Message&) { lost_layer(); }
