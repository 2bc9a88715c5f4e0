/*
 * Supplies the ice block's names, unit and skins to the layered base and turns each lost layer
 * into a crack and a particle shower.
 */
#include "GameEx/Components/Visuals/IceSugarVisual.h"

#include "GameEx/Foundations/ObjectProperties.h"
#include "engine/base/Log.h"

namespace {
constexpr double kUnit = 120;
constexpr double kCrackLife = 0.5;
}  // namespace

IceSugarVisual::IceSugarVisual()
    : LayeredSugarVisual("ice_sugar_spine", 0, "barrier_101", "barrier_101_tishi", "barrier_101_tishi_end", kUnit) {
    // The hooks come before the property defaults, so that the layers can pick a skin and the
    // sizes a scale.
    use_hooks(box_hook_table());
    register_listeners_with_config(layered_listeners(true));
    register_properties_with_config({{prop::kWidth, 120}, {prop::kHeight, 120}, {prop::kLayers, 3}});
}

std::string IceSugarVisual::skin_for(int layers) const { return std::to_string(4 - layers); }

void IceSugarVisual::lost_layer() {
    // Counted before use, so the first loss plays number 1.
    ++n_reduce_count_;
    engine::log("reduce_count" + std::to_string(n_reduce_count_));
    const double scale = box_scale();
    add_skeleton_effect("ice_sugar_spine", "barrier_101_" + std::to_string(n_reduce_count_), scale, kCrackLife);
    add_particle("ice_remove_particle", 0, scale);
}
