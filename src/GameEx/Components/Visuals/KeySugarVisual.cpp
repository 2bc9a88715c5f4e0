/*
 * Scales a body with a single, unlooped animation from two size properties and gives the removal
 * and layer messages empty handlers.
 */
#include "GameEx/Components/Visuals/KeySugarVisual.h"

#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/PropertyParam.h"

namespace {
constexpr double kUnit = 150;
}

// Each axis has its own hook, so a key that is not square is stretched to fit.
const HookTable& KeySugarVisual::hook_table() {
    static const HookTable table(GameObject::hook_table(),
                                 {{"after_set_width", handler_of<&KeySugarVisual::after_set_width>()},
                                  {"after_set_height", handler_of<&KeySugarVisual::after_set_height>()}});
    return table;
}

KeySugarVisual::KeySugarVisual() : SugarVisual("key_sugar_spine") {
    // Needed before the defaults below are registered: width and height of 100 then give 100 /
    // 150, about 0.67, on both axes.
    use_hooks(hook_table());
    body()->set_animation(0, "barrier_104", false);
    register_listeners_with_config(attachment_listeners());
    const Handler nothing = handler_of<&KeySugarVisual::on_nothing>();
    // These rows are registered after the attachment's and share one handler that shows nothing.
    register_listeners_with_config({{msg::kRemoveStarted, {nothing, nullptr}},
                                    {msg::kRemoveFinished, {nothing, nullptr}},
                                    {msg::kLayerReduce, {nothing, nullptr}}});
    register_properties_with_config({{prop::kWidth, 100}, {prop::kHeight, 100}});
}

// A value that is not a number falls back to the unit, which means scale 1.
void KeySugarVisual::after_set_width(Message& message) {
    set_scale_x(message.property()->x_new_value.to_number(kUnit) / kUnit);
}

void KeySugarVisual::after_set_height(Message& message) {
    set_scale_y(message.property()->x_new_value.to_number(kUnit) / kUnit);
}

