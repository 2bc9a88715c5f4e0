#include "GameEx/Components/Removers/SpecialRemover.h"

#include "GameEx/Components/SceneMail.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"

SpecialRemover::SpecialRemover() {
    register_listeners_with_config({{"select_continue", {handler_of<&SpecialRemover::on_select_continue>(), nullptr}},
                                    {"assign_remove_task", {handler_of<&SpecialRemover::on_assign>(), nullptr}}});
    register_properties_with_config({{"enable_remove", true}});
}

void SpecialRemover::on_select_continue(Message& message) {
    const engine::Value list = message.x_param;
    if (list["type"] != engine::Value("special")) return;
    for (const engine::Value& v : list.as_table().sequence())
        SceneMail::send(v.as<GameObject>(), "special_triggered", list, Message::N_TUNNEL, this);
    if (owner()) SceneMail::send(owner()->owner(), "special_triggered", list, Message::N_TUNNEL, this);
}

void SpecialRemover::on_assign(Message& message) {
    const engine::Value list = message.x_param;
    if (!get("enable_remove").truthy()) {
        for (const engine::Value& v : list.as_table().sequence()) SceneMail::send(v.as<GameObject>(), "unselect");
        return;
    }
    TRIGGER_EVENT("REMOVE_START");
    SceneMail::to_scene("special_touch_start", "", Message::N_TUNNEL, this);
    SceneMail::send(owner(), "remove_perform", engine::Value(), Message::N_DIRECT, this);
    for (const engine::Value& v : list.as_table().sequence()) SceneMail::send(v.as<GameObject>(), "start_remove");
    SceneMail::event("special_remove");
}
