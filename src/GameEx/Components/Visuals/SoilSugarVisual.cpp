#include "GameEx/Components/Visuals/SoilSugarVisual.h"

namespace {
constexpr int kBodyZ = 2;
constexpr int kParticleZ = 9;
}  // namespace

const HookTable& SoilSugarVisual::hook_table() {
    static const HookTable table(LayeredSugarVisual::hook_table(),
                                 {{"after_set_width", handler_of<&SoilSugarVisual::after_set_width>()},
                                  {"after_set_height", handler_of<&SoilSugarVisual::after_set_height>()}});
    return table;
}

SoilSugarVisual::SoilSugarVisual() : LayeredSugarVisual("soil_sugar_spine", kBodyZ, "barrier_111_A", nullptr, nullptr) {
    use_hooks(hook_table());
    register_listeners_with_config(layered_listeners(true));
    register_properties_with_config({{"width", 120}, {"height", 120}, {"layers", 3}});
}

std::string SoilSugarVisual::skin_for(int layers) const { return std::to_string(layers); }

void SoilSugarVisual::lost_layer() {
    ++n_reduce_count_;
    add_particle(n_reduce_count_ == 1 ? "soil_particle_yellow" : "soil_particle_blue", kParticleZ);
}
