/*
 * Turns the messages a piece receives into skeleton animations, skins and particles. Selection and
 * its end switch the body on track 0, while the hint plays on track 1 and does not disturb it.
 * Removal adds particles and reports kFinishRemove to the owner in the same call. Radius and
 * colour arrive through property hooks, and the handlers read the stored colour again when they
 * change the look.
 */
#include "GameEx/Components/Visuals/AddMoveSugarVisual.h"

#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/PropertyParam.h"

namespace {
constexpr double kUnit = 64;
constexpr int kParticleZ = 9;
constexpr int kHintTrack = 1;
}  // namespace

const HookTable& AddMoveSugarVisual::hook_table() {
    // Built on the first call and shared by all instances. after_set_color is not declared in this
    // class: the inherited one is bound.
    static const HookTable table(GameObject::hook_table(),
                                 {{"after_set_radius", handler_of<&AddMoveSugarVisual::after_set_radius>()},
                                  {"after_set_color", handler_of<&AddMoveSugarVisual::after_set_color>()}});
    return table;
}

AddMoveSugarVisual::AddMoveSugarVisual() : SugarVisual("add_move_sugar_spine") {
    use_hooks(hook_table());
    body()->set_animation(0, "barrier_106_2", true);
    // The attachment rows come first and this class's own rows follow, so one call registers them
    // together.
    ListenerConfig rows = attachment_listeners();
    rows.insert(rows.end(), {{msg::kSelected, {handler_of<&AddMoveSugarVisual::on_selected>(), nullptr}},
                             {msg::kUnselected, {handler_of<&AddMoveSugarVisual::on_unselected>(), nullptr}},
                             {msg::kRemoveStarted, {handler_of<&AddMoveSugarVisual::on_remove_started>(), nullptr}},
                             {msg::kHighlightOn, {handler_of<&AddMoveSugarVisual::on_highlight_on>(), nullptr}},
                             {msg::kHighlightOff, {handler_of<&AddMoveSugarVisual::on_highlight_off>(), nullptr}}});
    register_listeners_with_config(rows);
    register_properties_with_config({{prop::kRadius, 1}, {prop::kColor, "red"}});
}

std::string AddMoveSugarVisual::color() { return get_property("color")->x_value.to_string(); }

void AddMoveSugarVisual::after_set_radius(Message& message) {
    // The new radius is taken from the message. A radius of 32 gives scale 0.5 and 96 gives 1.5; a
    // value that is no number falls back to 64, which is scale 1.
    set_scale(message.property()->x_new_value.to_number(kUnit) / kUnit);
}

void AddMoveSugarVisual::on_selected(Message&) {
    body()->set_skin(color());
    body()->set_animation(0, "barrier_106_touch", false);
    // Queued behind the touch animation on the same track, so the loop begins once the touch has
    // played through.
    body()->add_animation(0, "barrier_106_hold", true);
}

void AddMoveSugarVisual::on_unselected(Message&) {
    body()->set_skin(color());
    body()->set_animation(0, "barrier_106_2", true);
}

void AddMoveSugarVisual::on_remove_started(Message&) {
    body()->set_skin(color());
    for (const char* key : {"normal_remove_particle_1", "normal_remove_particle_2", "normal_remove_particle_3"})
        add_particle(key, kParticleZ);
    SceneMail::send(owner(), msg::kFinishRemove, "", Message::N_TUNNEL, this);
}

// Both queue after what plays on the hint track, so a closing hint finishes before a new one.
void AddMoveSugarVisual::on_highlight_on(Message&) { highlight_on(kHintTrack, "barrier_106_tishi", true); }

void AddMoveSugarVisual::on_highlight_off(Message&) { highlight_off(kHintTrack, "barrier_106_tishi_end", true); }
