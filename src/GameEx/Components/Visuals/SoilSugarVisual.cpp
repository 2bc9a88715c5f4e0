/*
 * Supplies LayeredSugarVisual with the skin names and particles of a soil block that starts with 3
 * layers and a size of 120 by 120.
 */
#include "GameEx/Components/Visuals/SoilSugarVisual.h"
#include "GameEx/Foundations/ObjectProperties.h"

namespace {
constexpr double kUnit = 130;
constexpr int kBodyZ = 2;
constexpr int kParticleZ = 9;
}  // namespace

SoilSugarVisual::SoilSugarVisual()
    : LayeredSugarVisual("soil_sugar_spine", kBodyZ, "barrier_111_A", nullptr, nullptr, kUnit) {
    use_hooks(box_hook_table());
    register_listeners_with_config(layered_listeners(true));
    register_properties_with_config({{prop::kWidth, 120}, {prop::kHeight, 120}, {prop::kLayers, 3}});
}

std::string SoilSugarVisual::skin_for(int layers) const { return std::to_string(layers); }

void SoilSugarVisual::lost_layer() {
    // Counted before the test, so the first loss sees 1 and throws yellow.
    ++n_reduce_count_;
    add_particle(n_reduce_count_ == 1 ? "soil_particle_yellow" : "soil_particle_blue", kParticleZ);
}
