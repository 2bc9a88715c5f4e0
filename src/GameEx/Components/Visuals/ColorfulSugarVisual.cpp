/*
 * Switches a candy between a resting skin and a coloured face as it enters and leaves a link.
 * Selection reads the stored colour, puts on the matching face and lifts the owner; its end
 * restores the resting skin and lowers the owner again. These run on track 0, with the hint apart
 * on track 1. Removal just adds particles and sends no message from here.
 */
#include "GameEx/Components/Visuals/ColorfulSugarVisual.h"

#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"

namespace {
constexpr int kHintTrack = 1;
const char* const kRestingSkin = "color_candy";
}  // namespace

const HookTable& ColorfulSugarVisual::hook_table() {
    // The one hook added is for the radius. A change of "color" therefore runs no hook of this
    // class and shows at the next kSelected.
    static const HookTable table(GameObject::hook_table(),
                                 {{"after_set_radius", handler_of<&ColorfulSugarVisual::after_set_radius>()}});
    return table;
}

ColorfulSugarVisual::ColorfulSugarVisual() : SugarVisual("normal_sugar_spine") {
    use_hooks(hook_table());
    body()->set_animation(0, "idle", false);
    register_listeners_with_config(attachment_listeners());
    register_listeners_with_config(
        {{msg::kSelected, {handler_of<&ColorfulSugarVisual::on_selected>(), nullptr}},
         {msg::kUnselected, {handler_of<&ColorfulSugarVisual::on_unselected>(), nullptr}},
         {msg::kRemoveStarted, {handler_of<&ColorfulSugarVisual::on_remove_started>(), nullptr}},
         {msg::kRemoveFinished, {}},
         {msg::kHighlightOn, {handler_of<&ColorfulSugarVisual::on_highlight_on>(), nullptr}},
         {msg::kHighlightOff, {handler_of<&ColorfulSugarVisual::on_highlight_off>(), nullptr}},
         {msg::kReset, {handler_of<&ColorfulSugarVisual::on_reset>(), nullptr}}});
    register_properties_with_config({{prop::kRadius, 1}, {prop::kColor, "red"}});
}

void ColorfulSugarVisual::on_selected(Message&) {
    // The skin name is the colour plus "_face", so "red" gives "red_face". The colour has to be
    // stored before kSelected is sent, because it is read only here.
    body()->set_skin(get_property("color")->x_value.to_string() + "_face");
    body()->set_animation(0, "touch", false);
    body()->add_animation(0, "hold", true);
    lift_owner();
}

void ColorfulSugarVisual::on_unselected(Message&) {
    // The face must go together with the link, since "untouch" changes the pose and not the skin.
    body()->set_skin(kRestingSkin);
    body()->set_animation(0, "untouch", false);
    lower_owner();
}

void ColorfulSugarVisual::on_remove_started(Message&) { add_remove_particles(); }

void ColorfulSugarVisual::on_highlight_on(Message&) { highlight_on(kHintTrack, "tishi"); }

void ColorfulSugarVisual::on_highlight_off(Message&) { highlight_off(kHintTrack, "tishi_end"); }

void ColorfulSugarVisual::on_reset(Message&) {
    // A piece can be reset while it still wears a link's face, so the skin is restored along with
    // the idle pose.
    body()->set_skin(kRestingSkin);
    body()->set_animation(0, "idle", false);
}
