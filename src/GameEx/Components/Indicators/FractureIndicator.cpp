/*
 * Keeps the scene informed of a held link of type "normal". Each continue message stores the link,
 * sends it at once and schedules a repeat that sends whatever link is stored at that moment.
 * Finish and cancel send an empty table in its place and end the repeat.
 */
#include "GameEx/Components/Indicators/FractureIndicator.h"

#include "GameEx/Components/Indicators/IndicatorMessages.h"
#include "GameEx/Components/Removers/RemoverMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "engine/scene/Director.h"

namespace {
// The repeat is scheduled and unscheduled under this one key, so both sides must use the same
// word.
constexpr const char* kRepeat = "fracture_reindicate";
engine::Scheduler& scheduler() { return engine::Director::instance().scheduler(); }
}  // namespace

FractureIndicator::FractureIndicator() {
    register_listeners_with_config(
        {{msg::kSelectContinue, {handler_of<&FractureIndicator::on_indicate_fracture>(), nullptr}},
         {msg::kSelectFinish, {handler_of<&FractureIndicator::on_stop_indicate>(), nullptr}},
         {msg::kSelectCancel, {handler_of<&FractureIndicator::on_stop_indicate>(), nullptr}},
         {msg::kDestroy, {handler_of<&FractureIndicator::on_destroy>(), nullptr}}});
    register_properties_with_config({{prop::kEnable, true}});
}

// The repeat's callback holds a bare this, so it must not outlive the object.
FractureIndicator::~FractureIndicator() { scheduler().unschedule_all_for(this); }

void FractureIndicator::on_indicate_fracture(Message& message) {
    // A link of another type only ends the repeat; nothing is sent for it here.
    if (message.x_param["type"] != engine::Value("normal")) {
        scheduler().unschedule(this, kRepeat);
        return;
    }
    t_link_ = message.x_param;
    SceneMail::send(game_scene(), msg::kTriggerIndicate, t_link_, Message::N_TUNNEL, this);
    // The callback reads t_link_ when it runs, not when it is scheduled, so it sends the newest
    // stored link.
    scheduler().schedule(this, kRepeat,
                         [this](double) { SceneMail::send(game_scene(), msg::kTriggerIndicate, t_link_, Message::N_TUNNEL, this); },
                         kRepeatInterval);
}

// The empty table tells the scene that no link is held. The repeat is ended along with the stored
// link, as it would have nothing left to send.
void FractureIndicator::on_stop_indicate(Message&) {
    SceneMail::send(game_scene(), msg::kTriggerIndicate, engine::Value::table(), Message::N_TUNNEL, this);
    scheduler().unschedule(this, kRepeat);
    t_link_ = engine::Value();
}

void FractureIndicator::on_destroy(Message&) { scheduler().unschedule(this, kRepeat); }
