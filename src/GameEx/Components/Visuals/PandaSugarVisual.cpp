#include "GameEx/Components/Visuals/PandaSugarVisual.h"

namespace {
constexpr double kParticleUnit = 64;
constexpr int kParticleZ = 9;
}  // namespace

PandaSugarVisual::PandaSugarVisual() : SugarVisual("panda_sugar_spine") {
    body()->set_animation(0, "barrier_109", true);
    register_listeners_with_config(attachment_listeners());
    const Handler nothing = handler_of<&PandaSugarVisual::on_nothing>();
    register_listeners_with_config({{"remove_started", {handler_of<&PandaSugarVisual::on_remove_started>(), nullptr}},
                                    {"remove_finished", {nothing, nullptr}},
                                    {"layer_reduce", {nothing, nullptr}},
                                    {"target", {nothing, nullptr}},
                                    {"highlight_on", {handler_of<&PandaSugarVisual::on_highlight_on>(), nullptr}},
                                    {"highlight_off", {handler_of<&PandaSugarVisual::on_highlight_off>(), nullptr}}});
    register_properties_with_config({{"radius", 64}});
}

void PandaSugarVisual::on_remove_started(Message&) {
    add_particle("panda_remove_particle", kParticleZ, get("radius").to_number(kParticleUnit) / kParticleUnit);
}

void PandaSugarVisual::on_highlight_on(Message&) { highlight_on(0, "barrier_109_tishi"); }

void PandaSugarVisual::on_highlight_off(Message&) { highlight_off(0, "barrier_109_tishi_end"); }
