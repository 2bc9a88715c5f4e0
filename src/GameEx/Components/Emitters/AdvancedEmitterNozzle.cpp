/*
 * Takes a finished piece from a launch message, gives it this nozzle's position and speeds and
 * mails it to the scene; a reset message can overwrite the speeds, or other properties, from a
 * record.
 */
#include "GameEx/Components/Emitters/AdvancedEmitterNozzle.h"

#include "GameEx/Components/Emitters/EmitterMessages.h"
#include "GameEx/Components/Emitters/EmitterProperties.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Foundations/ObjectMessages.h"

AdvancedEmitterNozzle::AdvancedEmitterNozzle() {
    get_category().add("advanced_emitter_nozzle");
    register_listeners_with_config({{msg::kReset, {handler_of<&AdvancedEmitterNozzle::on_reset>(), nullptr}},
                                    {msg::kLaunch, {handler_of<&AdvancedEmitterNozzle::on_launch>(), nullptr}}});
    register_properties_with_config({{prop::kEmitSpeedX, 10}, {prop::kEmitSpeedY, 300}});
}

void AdvancedEmitterNozzle::on_reset(Message& message) {
    if (message.x_param.is_table())
        message.x_param.as_table().for_each(
            [this](const engine::Value& k, const engine::Value& v) { set(k.to_string(), v); });
}

void AdvancedEmitterNozzle::on_launch(Message& message) {
    auto* piece = message.x_param.as<GameObject>();
    // A parameter that is not a game object ends the launch here, before anything is placed or
    // mailed.
    if (!piece) return;
    // Place and velocity are set before the mail goes out, so whatever handles it meets a piece
    // already placed and moving.
    Emitter::launch(*piece, position(), *this);
    SceneMail::send(game_scene(), msg::kAddSugarWithoutCount, piece, Message::N_TUNNEL, this);
}
