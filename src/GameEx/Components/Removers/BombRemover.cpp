/*
 * Walks the assigned list once, in a single call, between the start and finish action messages to
 * the scene. A special piece is only ignited, with no report to the owner from here. A parameter
 * that is no table counts as an empty list, and both action messages still go out.
 */
#include "GameEx/Components/Removers/BombRemover.h"

#include "GameEx/Components/Removers/RemoverMessages.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Foundations/LevelEvents.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"

BombRemover::BombRemover() {
    register_listeners_with_config({{msg::kAssignRemoveTask, {handler_of<&BombRemover::on_assign>(), nullptr}}});
}

void BombRemover::on_assign(Message& message) {
    // The list holds its pieces until the walk is over.
    const engine::Value list = message.x_param.is_table() ? message.x_param : engine::Value::table();
    TRIGGER_EVENT(evt::kRemoveStart);
    SceneMail::send(game_scene(), msg::kStartAction, engine::Value(), Message::N_TUNNEL, this);
    for (const engine::Value& item : list.as_table().sequence()) {
        auto* piece = item.as<GameObject>();
        // Skip the entry rather than return: the action opened above must reach its finish message
        // below.
        if (!piece) continue;
        if (piece->get_category().has("special")) {
            SceneMail::send(piece, msg::kIgnite, engine::Value(), Message::N_DIRECT, this);
        } else {
            // The owner hears of the piece before the piece itself is told to go.
            SceneMail::send(owner(), msg::kSugarRemove, item, Message::N_DIRECT, this);
            SceneMail::send(piece, msg::kStartRemove, "", Message::N_TUNNEL, this);
        }
    }
    SceneMail::send(game_scene(), msg::kFinishAction, engine::Value(), Message::N_TUNNEL, this);
}
