/*
 * Shows a looping cage whose size follows the radius property, and answers two messages from the
 * fence. The start of the removal spawns a separate breaking effect, while being appended replays
 * the cage animation once.
 */
#include "GameEx/Components/Visuals/FenceSugarVisual.h"

#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/PropertyParam.h"

namespace {
constexpr double kUnit = 64;
constexpr int kOnFenceZ = 1;
}  // namespace

const HookTable& FenceSugarVisual::hook_table() {
    static const HookTable table(GameObject::hook_table(),
                                 {{"after_set_radius", handler_of<&FenceSugarVisual::after_set_radius>()}});
    return table;
}

FenceSugarVisual::FenceSugarVisual() : SugarVisual("fence_sugar_spine", 0, kOnFenceZ) {
    // Installed ahead of the property defaults, so that radius 60 can set the first scale, 60 / 64
    // = 0.9375.
    use_hooks(hook_table());
    body()->set_animation(0, "barrier_103", true);
    register_listeners_with_config({{msg::kStartRemove, {handler_of<&FenceSugarVisual::on_start_remove>(), nullptr}},
                                    {msg::kAppendTo, {handler_of<&FenceSugarVisual::on_append_to>(), nullptr}}});
    register_listeners_with_config(attachment_listeners());
    register_properties_with_config({{prop::kRadius, 60}});
}

// No value leaves the scale as it was.
void FenceSugarVisual::after_set_radius(Message& message) {
    const engine::Value& radius = message.property()->x_new_value;
    if (radius.is_numeric()) set_scale(radius.to_number() / kUnit);
}

// The effect lives exactly as long as its animation, whose length is read from the body's data
// because both use the same skeleton. If the animation is not found, the life passed is 0.
void FenceSugarVisual::on_start_remove(Message&) {
    const engine::AnimationInfo* info = body()->data().animation("barrier_103_2");
    add_skeleton_effect("fence_sugar_spine", "barrier_103_2", scale_x(), info ? info->duration : 0);
}

// Not looped, unlike the start in the constructor, so this call ends the endless loop.
void FenceSugarVisual::on_append_to(Message&) { body()->set_animation(0, "barrier_103", false); }
