#include "GameEx/Components/Removers/TotalRemover.h"

#include "GameEx/Components/SceneMail.h"

TotalRemover::TotalRemover() {
    register_listeners_with_config({{"assign_remove_task", {handler_of<&TotalRemover::on_assign>(), nullptr}}});
}

void TotalRemover::on_assign(Message& message) {
    const engine::Value list = message.x_param.is_table() ? message.x_param : engine::Value::table();
    for (const engine::Value& item : list.as_table().sequence()) {
        auto* piece = item.as<GameObject>();
        if (!piece) continue;
        SceneMail::send(owner(), "sugar_remove", item, Message::N_DIRECT, this);
        SceneMail::send(piece, "start_remove", "", Message::N_TUNNEL, this);
    }
    SceneMail::send(owner(), "finish_remove", list, Message::N_DIRECT, this);
}
