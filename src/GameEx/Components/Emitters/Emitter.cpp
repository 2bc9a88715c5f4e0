/*
 * Runs the tick loop that the emitters share: entering the board starts a repeating scheduler
 * entry, assigned tasks add to a count, and a tick with tasks pending spends one and calls the
 * kind's emit(). Leaving or being destroyed stops the timer but keeps the count, so tasks left
 * over are worked off after a later enter. The constructor installs only the hooks; a kind has to
 * register emitter_listeners() itself, or its timer never starts.
 */
#include "GameEx/Components/Emitters/Emitter.h"

#include "GameEx/Components/Colliders/ColliderProperties.h"
#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Components/Emitters/EmitterMessages.h"
#include "GameEx/Components/Emitters/EmitterProperties.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/PropertyParam.h"
#include "engine/scene/Director.h"

namespace {
constexpr const char* kTimer = "emit";
engine::Scheduler& scheduler() { return engine::Director::instance().scheduler(); }
}  // namespace

const HookTable& Emitter::hook_table() {
    static const HookTable table(GameObject::hook_table(),
                                 {{"after_set_emit_interval", handler_of<&Emitter::after_set_emit_interval>()}});
    return table;
}

Emitter::Emitter() { use_hooks(hook_table()); }

// The scheduled callback captures this, so no entry may outlive the object.
Emitter::~Emitter() { scheduler().unschedule_all_for(this); }

ListenerConfig Emitter::emitter_listeners() {
    return {{msg::kEnter, {handler_of<&Emitter::on_enter>(), nullptr}},
            {msg::kExit, {handler_of<&Emitter::on_stop>(), nullptr}},
            {msg::kDestroy, {handler_of<&Emitter::on_stop>(), nullptr}},
            {msg::kAssignTask, {handler_of<&Emitter::on_assign_task>(), nullptr}}};
}

void Emitter::on_reset(Message& message) {
    if (message.x_param.is_table())
        message.x_param.as_table().for_each(
            [this](const engine::Value& k, const engine::Value& v) { set(k.to_string(), v); });
}

void Emitter::launch(GameObject& piece, const engine::Vec2& at, GameObject& speeds) {
    piece.set_position(at);
    // The y speed is negated: emit_speed_x 10 and emit_speed_y 300 give the velocity (10, -300).
    // The same numbers stand in when a property holds no number.
    piece.set(prop::kVelocity,
              PhysicsValues::from_point({speeds.get(prop::kEmitSpeedX).to_number(10), -speeds.get(prop::kEmitSpeedY).to_number(300)}));
}

void Emitter::start_timer(double interval) {
    b_running_ = true;
    // on_stop() cancels by the same target and key, so both places have to use kTimer.
    scheduler().schedule(this, kTimer, [this](double) { tick(); }, interval);
}

void Emitter::on_enter(Message&) { start_timer(get(prop::kEmitInterval).to_number(0.033)); }

void Emitter::on_stop(Message&) {
    b_running_ = false;
    scheduler().unschedule(this, kTimer);
}

// Adds to what is still pending: 2 left and 3 assigned make 5. A parameter that is not a number
// adds 0.
void Emitter::on_assign_task(Message& message) { n_tasks_ += message.x_param.to_int(0); }

void Emitter::after_set_emit_interval(Message& message) {
    // An interval set before the emitter enters must not start the timer early; on_enter() reads
    // the property itself, so the new value is not lost.
    if (b_running_) start_timer(message.property()->x_new_value.to_number(0.033));
}

void Emitter::tick() {
    if (n_tasks_ <= 0) return;
    // Holds the emitter until the tick ends, since the mail sent from emit() may lead to its
    // removal while this method still runs.
    engine::Ptr<GameObject> keep(this);
    --n_tasks_;
    emit();
}
