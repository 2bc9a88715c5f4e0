/*
 * Plays a looping idle on the body, swaps it for the hint on the same track and throws one
 * particle when the removal starts. The radius sizes only that particle, as no hook here passes it
 * on to the body.
 */
#include "GameEx/Components/Visuals/PandaSugarVisual.h"

#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"

namespace {
constexpr double kParticleUnit = 64;
constexpr int kParticleZ = 9;
}  // namespace

PandaSugarVisual::PandaSugarVisual() : SugarVisual("panda_sugar_spine") {
    body()->set_animation(0, "barrier_109", true);
    register_listeners_with_config(attachment_listeners());
    // One handler is shared by the three messages the panda shows no reaction to: the end of a
    // removal, a lost layer and being targeted.
    const Handler nothing = handler_of<&PandaSugarVisual::on_nothing>();
    register_listeners_with_config({{msg::kRemoveStarted, {handler_of<&PandaSugarVisual::on_remove_started>(), nullptr}},
                                    {msg::kRemoveFinished, {nothing, nullptr}},
                                    {msg::kLayerReduce, {nothing, nullptr}},
                                    {msg::kTarget, {nothing, nullptr}},
                                    {msg::kHighlightOn, {handler_of<&PandaSugarVisual::on_highlight_on>(), nullptr}},
                                    {msg::kHighlightOff, {handler_of<&PandaSugarVisual::on_highlight_off>(), nullptr}}});
    register_properties_with_config({{prop::kRadius, 64}});
}

void PandaSugarVisual::on_remove_started(Message&) {
    // The default radius of 64 gives the particle a scale of 1, a radius of 32 gives 0.5.
    add_particle("panda_remove_particle", kParticleZ, get(prop::kRadius).to_number(kParticleUnit) / kParticleUnit);
}

// The hint uses track 0, so it takes the place of the idle loop instead of running over it.
void PandaSugarVisual::on_highlight_on(Message&) { highlight_on(0, "barrier_109_tishi"); }

void PandaSugarVisual::on_highlight_off(Message&) { highlight_off(0, "barrier_109_tishi_end"); }
