/*
 * Removes every listed piece in one pass, specials included, without igniting them or opening an
 * action on the scene.
 */
#include "GameEx/Components/Removers/TotalRemover.h"

#include "GameEx/Components/Removers/RemoverMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Sugars/SugarMessages.h"

TotalRemover::TotalRemover() {
    register_listeners_with_config({{msg::kAssignRemoveTask, {handler_of<&TotalRemover::on_assign>(), nullptr}}});
}

void TotalRemover::on_assign(Message& message) {
    const engine::Value list = message.x_param.is_table() ? message.x_param : engine::Value::table();
    for (const engine::Value& item : list.as_table().sequence()) {
        auto* piece = item.as<GameObject>();
        if (!piece) continue;
        SceneMail::send(owner(), msg::kSugarRemove, item, Message::N_DIRECT, this);
        SceneMail::send(piece, msg::kStartRemove, "", Message::N_TUNNEL, this);
    }
    // Sent once after the pass, even for an empty list, so an owner waiting for the end gets its
    // answer.
    SceneMail::send(owner(), msg::kFinishRemove, list, Message::N_DIRECT, this);
}
