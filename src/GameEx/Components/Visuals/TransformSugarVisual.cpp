/*
 * Plays the animations of a piece that can change, and times that change. Select, highlight and
 * removal build on the base class helpers, with the selection on track 0 and the hint on a track
 * of its own. When told to start the transform, it plays the change and, after a fixed time, sends
 * its owner the finish message, so the piece learns from its visual when the change is over.
 */
#include "GameEx/Components/Visuals/TransformSugarVisual.h"

#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/PropertyParam.h"
#include "core/MusicManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"

namespace {
// Apart from track 0, so a touch or a reset does not cut off a running hint.
constexpr int kHintTrack = 2;
}

const HookTable& TransformSugarVisual::hook_table() {
    static const HookTable table(GameObject::hook_table(),
                                 {{"after_set_radius", handler_of<&TransformSugarVisual::after_set_radius>()},
                                  {"after_set_color", handler_of<&TransformSugarVisual::after_set_color>()}});
    return table;
}

TransformSugarVisual::TransformSugarVisual() : SugarVisual("transform_sugar_spine") {
    use_hooks(hook_table());
    body()->set_animation(0, "ding", false);
    register_listeners_with_config(attachment_listeners());
    // Added to the attachment rows registered just before. The remove finished row is empty: the
    // message is listed but has no handler.
    register_listeners_with_config(
        {{msg::kSelected, {handler_of<&TransformSugarVisual::on_selected>(), nullptr}},
         {msg::kUnselected, {handler_of<&TransformSugarVisual::on_unselected>(), nullptr}},
         {msg::kRemoveStarted, {handler_of<&TransformSugarVisual::on_remove_started>(), nullptr}},
         {msg::kRemoveFinished, {}},
         {msg::kHighlightOn, {handler_of<&TransformSugarVisual::on_highlight_on>(), nullptr}},
         {msg::kHighlightOff, {handler_of<&TransformSugarVisual::on_highlight_off>(), nullptr}},
         {msg::kReset, {handler_of<&TransformSugarVisual::on_reset>(), nullptr}},
         {msg::kStartTransform, {handler_of<&TransformSugarVisual::on_start_transform>(), nullptr}}});
    register_properties_with_config({{prop::kRadius, 1}, {prop::kColor, "red"}});
}

std::string TransformSugarVisual::color() { return get_property("color")->x_value.to_string(); }

// The touch plays once, then the hold loops until the piece is let go. The owner's z order is
// saved by the lift, so on_unselected has to follow to bring it back.
void TransformSugarVisual::on_selected(Message&) {
    body()->set_animation(0, "barrier_114_touch", false);
    body()->add_animation(0, "barrier_114_hold", true);
    lift_owner();
    set_scale(1.0);
}

void TransformSugarVisual::on_unselected(Message&) {
    body()->set_skin(color());
    body()->set_animation(0, "untouch", false);
    lower_owner();
    // A fixed scale, equal to what the rule of radius / 64 gives for a radius of 60.8.
    set_scale(0.95);
}

void TransformSugarVisual::on_remove_started(Message&) {
    MusicManager::play_effect(MusicManager::audio_path_of("Ball_Audio"));
    body()->set_skin(color());
    // The particles go to the scene and not to this node, so they play on after the piece is gone.
    add_remove_particles();
}

// The base keeps the flag, so a repeated message does not restart the loop.
void TransformSugarVisual::on_highlight_on(Message&) { highlight_on(kHintTrack, "barrier_114_tishi"); }

void TransformSugarVisual::on_highlight_off(Message&) { highlight_off(kHintTrack, "barrier_114_tishi_end"); }

// "untouch" replaces whatever track 0 was playing, and "ding", the animation a new visual starts
// with, follows once it ends.
void TransformSugarVisual::on_reset(Message&) {
    body()->set_animation(0, "untouch", false);
    body()->add_animation(0, "ding", false);
}

// The finish message depends on the delay, not on the end of the animation, so the two have to be
// kept in step when either changes. The owner is looked up only when the delay is over, and
// without one nothing is sent.
void TransformSugarVisual::on_start_transform(Message&) {
    body()->set_animation(0, "barrier_114", false);
    // An action of the visual: it goes with the piece when the piece leaves the board.
    run_action(engine::Sequence::create(engine::DelayTime::create(kChangeTime), engine::CallFunc::create([this] {
                                            if (GameObject* piece = owner())
                                                piece->send_message(MessagePool::get_free_ex(msg::kFinishTransform));
                                        }))
                   .get());
}
