#include "GameEx/Components/Removers/BombRemover.h"

#include "GameEx/Components/SceneMail.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"

BombRemover::BombRemover() {
    register_listeners_with_config({{"assign_remove_task", {handler_of<&BombRemover::on_assign>(), nullptr}}});
}

void BombRemover::on_assign(Message& message) {
    // The list holds its pieces until the walk is over.
    const engine::Value list = message.x_param.is_table() ? message.x_param : engine::Value::table();
    TRIGGER_EVENT("REMOVE_START");
    SceneMail::to_scene("start_action", engine::Value(), Message::N_TUNNEL, this);
    for (const engine::Value& item : list.as_table().sequence()) {
        auto* piece = item.as<GameObject>();
        if (!piece) continue;
        if (piece->get_category().has("special")) {
            SceneMail::send(piece, "ignite", engine::Value(), Message::N_DIRECT, this);
        } else {
            SceneMail::send(owner(), "sugar_remove", item, Message::N_DIRECT, this);
            SceneMail::send(piece, "start_remove", "", Message::N_TUNNEL, this);
        }
    }
    SceneMail::to_scene("finish_action", engine::Value(), Message::N_TUNNEL, this);
}
