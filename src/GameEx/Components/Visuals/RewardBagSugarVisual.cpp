/*
 * Shows a reward bag that rests, hints and opens, all on track 0 of its body. The start of a
 * removal throws the particle, plays the opening and sets a delayed action, which sends the owner
 * the message that finishes the removal. The radius sizes both the body, through a hook, and the
 * particle, at the moment it is thrown.
 */
#include "GameEx/Components/Visuals/RewardBagSugarVisual.h"

#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/PropertyParam.h"
#include "GameEx/Foundations/RunActionWithDelay.h"

namespace {
constexpr double kUnit = 60;
constexpr double kParticleUnit = 64;
// Twenty frames of 0.033 s make 0.66 s, the time the removal stays open after it has started.
constexpr double kOpening = 20 * 0.033;
}  // namespace

const HookTable& RewardBagSugarVisual::hook_table() {
    static const HookTable table(GameObject::hook_table(),
                                 {{"after_set_radius", handler_of<&RewardBagSugarVisual::after_set_radius>()}});
    return table;
}

RewardBagSugarVisual::RewardBagSugarVisual() : SugarVisual("reward_bag_spine") {
    use_hooks(hook_table());
    // There is no idle loop: the bag starts with the end of the hint, played once.
    body()->set_animation(0, "reward_bag_tishi_end", false);
    register_listeners_with_config(attachment_listeners());
    const Handler nothing = handler_of<&RewardBagSugarVisual::on_nothing>();
    register_listeners_with_config(
        {{msg::kRemoveStarted, {handler_of<&RewardBagSugarVisual::on_remove_started>(), nullptr}},
         {msg::kRemoveFinished, {nothing, nullptr}},
         {msg::kHighlightOn, {handler_of<&RewardBagSugarVisual::on_highlight_on>(), nullptr}},
         {msg::kHighlightOff, {handler_of<&RewardBagSugarVisual::on_highlight_off>(), nullptr}},
         {msg::kReset, {nothing, nullptr}}});
    register_properties_with_config({{prop::kRadius, 60}});
}

void RewardBagSugarVisual::after_set_radius(Message& message) {
    set_scale(message.property()->x_new_value.to_number(kUnit) / kUnit);
}

void RewardBagSugarVisual::on_remove_started(Message&) {
    // The particle is measured against 64 and the body against 60, so the default radius of 60
    // gives the particle 0.9375 and the body 1.
    add_particle("reward_bag_remove_particle", 0, get(prop::kRadius).to_number(kUnit) / kParticleUnit);
    body()->set_animation(0, "animation", false);
    // The bag ends its removal when it has opened; a bag gone meanwhile is not told.
    ObjectHandle<GameObject> bag(owner());
    // Only the handle is captured, not this visual, because the action needs nothing but the
    // owner.
    RUN_ACTION_WITH_DELAY(*this, kOpening, [bag] {
        if (GameObject* b = bag.get())
            b->send_message(MessagePool::get_free_ex(msg::kFinishRemove, "", Message::N_TUNNEL));
    });
}

// The hint shares track 0 with the opening, so an opening takes the place of a hint still playing.
void RewardBagSugarVisual::on_highlight_on(Message&) { highlight_on(0, "reward_bag_tishi"); }

void RewardBagSugarVisual::on_highlight_off(Message&) { highlight_off(0, "reward_bag_tishi_end"); }
