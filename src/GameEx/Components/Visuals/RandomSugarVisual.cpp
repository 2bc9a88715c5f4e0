/*
 * Shows a closed box that opens when the piece is removed. Selecting, deselecting and resetting
 * switch the animation on track 0, while the hint has track 1 to itself. Only the opening depends
 * on time: the start message plays the animation, and a delayed action then throws the particles
 * and sends the owner the message that finishes its removal.
 */
#include "GameEx/Components/Visuals/RandomSugarVisual.h"

#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/PropertyParam.h"
#include "GameEx/Foundations/RunActionWithDelay.h"

namespace {
constexpr int kHintTrack = 1;
constexpr int kOpenedParticleZOrder = 10;
constexpr double kOpenedParticleScale = 1.3;
// Seven frames of 0.033 s make 0.231 s. The particles and the end of the removal both wait for it,
// so it has to fit the length of the opening animation.
constexpr double kOpeningTime = 7 * 0.033;
const char* const kResting = "barrier_106_2";
}  // namespace

const HookTable& RandomSugarVisual::hook_table() {
    static const HookTable table(GameObject::hook_table(),
                                 {{"after_set_radius", handler_of<&RandomSugarVisual::after_set_radius>()},
                                  {"after_set_color", handler_of<&RandomSugarVisual::after_set_color>()}});
    return table;
}

RandomSugarVisual::RandomSugarVisual() : SugarVisual("random_sugar_spine") {
    use_hooks(hook_table());
    body()->set_animation(0, kResting, true);
    register_listeners_with_config(attachment_listeners());
    register_listeners_with_config({{msg::kSelected, {handler_of<&RandomSugarVisual::on_selected>(), nullptr}},
                                    {msg::kUnselected, {handler_of<&RandomSugarVisual::on_unselected>(), nullptr}},
                                    {msg::kRemoveStarted, {handler_of<&RandomSugarVisual::on_remove_started>(), nullptr}},
                                    {msg::kRemoveFinished, {}},
                                    {msg::kHighlightOn, {handler_of<&RandomSugarVisual::on_highlight_on>(), nullptr}},
                                    {msg::kHighlightOff, {handler_of<&RandomSugarVisual::on_highlight_off>(), nullptr}},
                                    {msg::kTarget, {}},
                                    {msg::kReset, {handler_of<&RandomSugarVisual::on_reset>(), nullptr}}});
    register_properties_with_config({{prop::kRadius, 1}, {prop::kColor, "red"}});
}

std::string RandomSugarVisual::color() { return get_property("color")->x_value.to_string(); }

void RandomSugarVisual::after_set_color(Message& message) {
    body()->set_skin(message.property()->x_new_value.to_string());
}

// Unlike the normal piece, the box wears the same skin whether it is selected or not; only the
// animation tells the two apart.
void RandomSugarVisual::on_selected(Message&) {
    body()->set_skin(color());
    body()->set_animation(0, "barrier_106_touch", false);
    body()->add_animation(0, "barrier_106_hold", true);
    lift_owner();
}

void RandomSugarVisual::on_unselected(Message&) {
    body()->set_skin(color());
    // The resting loop has to be set again, because the looping hold would otherwise go on.
    body()->set_animation(0, kResting, true);
    lower_owner();
}

void RandomSugarVisual::on_remove_started(Message&) {
    body()->set_skin(color());
    body()->set_animation(0, "barrier_106", false);
    // The delayed action needs two objects and holds them differently. The Ptr keeps this visual
    // alive until the action has run, since the particles are thrown from it. The handle gives
    // null once the owner is gone, and then no message is sent.
    engine::Ptr<RandomSugarVisual> self(this);
    ObjectHandle<> owner_life(owner());
    RUN_ACTION_WITH_DELAY(*this, kOpeningTime, [self, owner_life] {
        self->add_remove_particles();
        self->add_particle("random_remove_particle", kOpenedParticleZOrder, kOpenedParticleScale);
        if (GameObject* piece = owner_life.get())
            piece->send_message(MessagePool::get_free_ex(msg::kFinishRemove, "", Message::N_TUNNEL, self.get()));
    });
}

void RandomSugarVisual::on_highlight_on(Message&) { highlight_on(kHintTrack, "barrier_106_tishi", true); }

void RandomSugarVisual::on_highlight_off(Message&) { highlight_off(kHintTrack, "barrier_106_tishi_end", true); }

// Closes the box again after an opening by restarting the resting loop.
void RandomSugarVisual::on_reset(Message&) { body()->set_animation(0, kResting, true); }
