#include "GameEx/Components/Indicators/LinkIndicator.h"

#include "GameEx/Components/SceneMail.h"

LinkIndicator::LinkIndicator() {
    register_listeners_with_config({{"start_indicate", {handler_of<&LinkIndicator::on_start_indicate>(), nullptr}},
                                    {"stop_indicate", {handler_of<&LinkIndicator::on_stop_indicate>(), nullptr}},
                                    {"destroy", {handler_of<&LinkIndicator::on_stop_indicate>(), nullptr}}});
}

void LinkIndicator::on_start_indicate(Message& message) {
    const engine::Value old = t_lit_;
    const engine::Value now = message.x_param.is_table() ? message.x_param : engine::Value::table();
    t_lit_ = now;
    for (const engine::Value& piece : now.as_table().keys())
        if (!old.as_table().has(piece)) SceneMail::send(piece.as<GameObject>(), "highlight_on", "", Message::N_TUNNEL);
    for (const engine::Value& piece : old.as_table().keys())
        if (!now.as_table().has(piece)) SceneMail::send(piece.as<GameObject>(), "highlight_off", "", Message::N_TUNNEL);
}

void LinkIndicator::on_stop_indicate(Message&) {
    const engine::Value old = t_lit_;
    t_lit_ = engine::Value::table();
    for (const engine::Value& piece : old.as_table().keys())
        SceneMail::send(piece.as<GameObject>(), "highlight_off", "", Message::N_TUNNEL);
}
