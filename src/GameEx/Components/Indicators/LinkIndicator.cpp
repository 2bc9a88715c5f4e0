/*
 * Keeps the set of lit pieces and turns each new set into the smallest number of highlight
 * messages. A start message replaces the whole set rather than adding to it; a stop or destroy
 * message empties it.
 */
#include "GameEx/Components/Indicators/LinkIndicator.h"

#include "GameEx/Components/Indicators/IndicatorMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Foundations/ObjectMessages.h"

LinkIndicator::LinkIndicator() {
    register_listeners_with_config({{msg::kStartIndicate, {handler_of<&LinkIndicator::on_start_indicate>(), nullptr}},
                                    {msg::kStopIndicate, {handler_of<&LinkIndicator::on_stop_indicate>(), nullptr}},
                                    {msg::kDestroy, {handler_of<&LinkIndicator::on_stop_indicate>(), nullptr}}});
}

// Compares both sets by key. With A and B lit and a new set of B and C, C is switched on, A is
// switched off and B hears nothing. A parameter that is not a table counts as an empty set, so it
// switches everything off.
void LinkIndicator::on_start_indicate(Message& message) {
    const engine::Value old = t_lit_;
    const engine::Value now = message.x_param.is_table() ? message.x_param : engine::Value::table();
    t_lit_ = now;
    for (const engine::Value& piece : now.as_table().keys())
        if (!old.as_table().has(piece)) SceneMail::send(piece.as<GameObject>(), msg::kHighlightOn, "", Message::N_TUNNEL);
    for (const engine::Value& piece : old.as_table().keys())
        if (!now.as_table().has(piece)) SceneMail::send(piece.as<GameObject>(), msg::kHighlightOff, "", Message::N_TUNNEL);
}

void LinkIndicator::on_stop_indicate(Message&) {
    const engine::Value old = t_lit_;
    // Emptied before the messages go out, so lit() already reads as empty while they are handled,
    // and a second stop finds nothing to switch off.
    t_lit_ = engine::Value::table();
    for (const engine::Value& piece : old.as_table().keys())
        SceneMail::send(piece.as<GameObject>(), msg::kHighlightOff, "", Message::N_TUNNEL);
}
