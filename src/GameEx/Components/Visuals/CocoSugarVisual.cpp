/*
 * Plays one crumble for each lost layer and keeps a timer running for as long as they take. A
 * layer loss queues animations and adds their time; tick() counts that time down and asks for
 * sounds on the way. end_timer() is the one place where the run ends, and a pending removal
 * decides whether the owner or the scene is told. Removal itself only sets that mark, so the
 * report waits for the queued crumbles.
 */
#include "GameEx/Components/Visuals/CocoSugarVisual.h"

#include <string>

#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/PropertyParam.h"
#include "engine/scene/Director.h"

namespace {
constexpr double kUnit = 132;
constexpr double kTick = 0.033;
constexpr double kCrumble = 0.3;
constexpr double kEpsilon = 1e-9;  // the fixed steps of 0.033 do not sum exactly
const char* const kTimer = "coco_crumble";
}  // namespace

const HookTable& CocoSugarVisual::hook_table() {
    static const HookTable table(GameObject::hook_table(),
                                 {{"after_set_radius", handler_of<&CocoSugarVisual::after_set_radius>()}});
    return table;
}

CocoSugarVisual::CocoSugarVisual() : SugarVisual("coco_sugar_spine", 1) {
    use_hooks(hook_table());
    body()->set_animation(0, "normal", false);
    // Its own "destroy" row replaces the attachment's.
    ListenerConfig rows = attachment_listeners();
    rows.insert(rows.end(), {                           {msg::kRemoveStarted, {handler_of<&CocoSugarVisual::on_remove_started>(), nullptr}},
                           {msg::kReset, {handler_of<&CocoSugarVisual::on_reset>(), nullptr}},
                           {msg::kDestroy, {handler_of<&CocoSugarVisual::on_destroy>(), nullptr}},
                           {msg::kLayerReduce, {handler_of<&CocoSugarVisual::on_layer_reduce>(), nullptr}},
                           {msg::kExit, {handler_of<&CocoSugarVisual::on_exit>(), nullptr}}});
    register_listeners_with_config(rows);
    register_properties_with_config({{prop::kWidth, 120}, {prop::kHeight, 120}, {prop::kRadius, 124}, {prop::kLayers, 10}});
}

// The scheduled callback captures this, so it must not outlive the object.
CocoSugarVisual::~CocoSugarVisual() { engine::Director::instance().scheduler().unschedule_all_for(this); }

void CocoSugarVisual::after_set_radius(Message& message) {
    // The default radius of 124 gives about 0.94, and 66 gives 0.5.
    set_scale(message.property()->x_new_value.to_number(kUnit) / kUnit);
}

void CocoSugarVisual::on_layer_reduce(Message& message) {
    // The message carries the layer count before the loss, while the property already holds the
    // count after it.
    const int before = message.x_param.to_int(0);
    const int after = get_property("layers")->x_value.to_int(0);
    for (int i = before; i > after; --i) {
        if (i <= 0) continue;
        // Each animation is named after the layer that goes. A fall from 10 to 7 queues "10", "9"
        // and "8" and adds 0.9 s.
        body()->add_animation(0, std::to_string(i), false);
        n_time_left_ += kCrumble;
    }
    // A loss during a run only lengthens it: the running timer picks up the added time, and
    // kStartAction is not sent again.
    if (b_timer_ || n_time_left_ <= 0) return;
    b_timer_ = true;
    // Zero makes the first tick ask for a sound at once instead of 0.3 s later.
    n_sound_ = 0;
    engine::Director::instance().scheduler().schedule(this, kTimer, [this](double) { tick(); }, kTick);
    SceneMail::send(game_scene(), msg::kStartAction, "", Message::N_DIRECT, this);
}

void CocoSugarVisual::tick() {
    // Counts the fixed step, not the time the scheduler passes. For 0.9 s the sounds fall on ticks
    // 1, 11 and 21, and the run ends on tick 28.
    n_time_left_ -= kTick;
    n_sound_ -= kTick;
    if (n_time_left_ <= kEpsilon) {
        n_time_left_ = 0;
        end_timer();
    }
    if (n_sound_ <= kEpsilon) {
        n_sound_ = kCrumble;
        SceneMail::send(game_scene(), msg::kCocoBreak, "", Message::N_TUNNEL, this);
    }
}

void CocoSugarVisual::end_timer() {
    // tick(), kExit and kDestroy all come here. The flag is cleared before the messages go out, so
    // each run is ended and reported once, even if a receiver leads back here.
    if (!b_timer_) return;
    engine::Director::instance().scheduler().unschedule(this, kTimer);
    b_timer_ = false;
    if (b_remove_pending_) {
        b_remove_pending_ = false;
        SceneMail::send(owner(), msg::kFinishRemove, "", Message::N_DIRECT, this);
    } else {
        SceneMail::send(game_scene(), msg::kFinishAction, "", Message::N_DIRECT, this);
    }
}

void CocoSugarVisual::on_remove_started(Message&) {
    body()->add_animation(0, "empty", false);
    // Only marks the removal. end_timer() sends kFinishRemove when the crumbles queued before
    // "empty" have had their time.
    b_remove_pending_ = true;
}

void CocoSugarVisual::on_reset(Message&) {
    body()->set_animation(0, "normal", false);
    // The timer is not stopped here. With no time left the next tick ends it, and as the removal
    // mark is cleared, the scene gets kFinishAction.
    n_time_left_ = 0;
    b_remove_pending_ = false;
}

void CocoSugarVisual::on_exit(Message&) { end_timer(); }

void CocoSugarVisual::on_destroy(Message& message) {
    // This row took the place of the base's, so the base handler has to be called by hand. The
    // timer is ended here as well because the destructor only unschedules and reports nothing.
    SugarVisual::on_destroy(message);
    end_timer();
}
