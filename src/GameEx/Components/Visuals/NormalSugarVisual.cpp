/*
 * Turns the messages a normal piece receives into skins and animations. Track 0 of the body holds
 * the touch, hold and idle animations, and the hint runs on track 2, so a hint does not replace
 * what track 0 plays. Selection and its end are a pair: one lifts the owner and sets the larger
 * scale, the other lowers it and sets the smaller one. The handlers read the colour from the
 * property when they need it, so no copy can go stale.
 */
#include "GameEx/Components/Visuals/NormalSugarVisual.h"

#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/PropertyParam.h"

namespace {
constexpr int kHintTrack = 2;
}  // namespace

const HookTable& NormalSugarVisual::hook_table() {
    static const HookTable table(GameObject::hook_table(),
                                 {{"after_set_radius", handler_of<&NormalSugarVisual::after_set_radius>()},
                                  {"after_set_color", handler_of<&NormalSugarVisual::after_set_color>()}});
    return table;
}

NormalSugarVisual::NormalSugarVisual() : SugarVisual("normal_sugar_spine") {
    use_hooks(hook_table());
    body()->set_animation(0, "idle", false);
    register_listeners_with_config(attachment_listeners());
    register_listeners_with_config({{msg::kSelected, {handler_of<&NormalSugarVisual::on_selected>(), nullptr}},
                                    {msg::kUnselected, {handler_of<&NormalSugarVisual::on_unselected>(), nullptr}},
                                    {msg::kRemoveStarted, {handler_of<&NormalSugarVisual::on_remove_started>(), nullptr}},
                                    {msg::kHighlightOn, {handler_of<&NormalSugarVisual::on_highlight_on>(), nullptr}},
                                    {msg::kHighlightOff, {handler_of<&NormalSugarVisual::on_highlight_off>(), nullptr}},
                                    {msg::kReset, {handler_of<&NormalSugarVisual::on_reset>(), nullptr}}});
    register_properties_with_config({{prop::kRadius, 1}, {prop::kColor, "red"}});
}

std::string NormalSugarVisual::color() { return get_property("color")->x_value.to_string(); }

// The touch animation plays once and the looping hold is queued behind it. The scale is an
// absolute value here and in on_unselected, not a multiple of the current one.
void NormalSugarVisual::on_selected(Message&) {
    body()->set_skin(color() + "_face");
    body()->set_animation(0, "touch", false);
    body()->add_animation(0, "hold", true);
    lift_owner();
    set_scale(1.0);
}

void NormalSugarVisual::on_unselected(Message&) {
    body()->set_skin(color());
    body()->set_animation(0, "untouch", false);
    lower_owner();
    set_scale(0.95);
}

void NormalSugarVisual::on_remove_started(Message&) {
    // A piece can still wear its "_face" skin when its removal starts, so the plain colour is put
    // back first.
    body()->set_skin(color());
    add_remove_particles();
}

void NormalSugarVisual::on_highlight_on(Message&) { highlight_on(kHintTrack, "tishi"); }

void NormalSugarVisual::on_highlight_off(Message&) { highlight_off(kHintTrack, "tishi_end"); }

void NormalSugarVisual::on_reset(Message&) {
    body()->set_animation(0, "untouch", false);
    body()->add_animation(0, "idle", false);
}
