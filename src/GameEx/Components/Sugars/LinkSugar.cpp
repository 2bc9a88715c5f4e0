/*
 * Wires the link tool together: the constructor hangs nine components on this object, and four
 * handlers turn selection and removal reports into messages tunnelled back to it. While a
 * selection grows, the line, the indicators and the condition check are refreshed. A finished
 * selection becomes a remove task, and the end of that removal starts generation.
 */
#include "GameEx/Components/Sugars/LinkSugar.h"

#include "GameEx/Components/Finders/FinderMessages.h"
#include "GameEx/Components/Generators/GeneratorMessages.h"
#include "GameEx/Components/Indicators/IndicatorMessages.h"
#include "GameEx/Components/Removers/RemoverMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectFactory.h"

LinkSugar::LinkSugar() {
    ObjectFactory& factory = level().factory();
    for (const auto& [name, key] : std::initializer_list<std::pair<const char*, const char*>>{
             {"generate_indicator", "GenerateIndicator"},
             {"special_indicator", "SpecialIndicator"},
             {"fracture_indicator", "FractureIndicator"},
             {"selector", "LinkSelector"},
             {"generator", "LinkGenerator"},
             {"visual", "LinkVisual"},
             {"finder", "LinkFinder"},
             {"indicator", "LinkIndicator"},
             {"remover", "LinkRemover"}})
        add_component(factory.get(key), name);
    register_listeners_with_config({{msg::kSelectContinue, {handler_of<&LinkSugar::on_select_continue>(), nullptr}},
                                    {msg::kSelectFinish, {handler_of<&LinkSugar::on_select_finish>(), nullptr}},
                                    {msg::kSelectCancel, {handler_of<&LinkSugar::on_select_cancel>(), nullptr}},
                                    {msg::kRemoveFinish, {handler_of<&LinkSugar::on_link_remove_finish>(), nullptr}}});
}

// Returns what SceneMail::send() returns, which lets a handler use a component's answer, as the
// kFindLink step does.
engine::Value LinkSugar::tunnel_self(const Name& name, const engine::Value& param) {
    return SceneMail::send(this, name, param, Message::N_TUNNEL, this);
}

// The list counts from 1, so with three pieces list[3] is the newest, and the search for further
// links starts there. An empty list still reaches the visual but goes no further, because there is
// no last piece to search from. An answer that is not a table is passed on as an empty one, so
// kStartIndicate is sent with a table either way.
void LinkSugar::on_select_continue(Message& message) {
    const engine::Value list = message.x_param;
    tunnel_self(msg::kUpdateVisual, list);
    const int64_t n = list.len();
    if (n == 0) return;
    const engine::Value next = tunnel_self(msg::kFindLink, list[static_cast<int>(n)]);
    tunnel_self(msg::kStartIndicate, next.is_table() ? next : engine::Value::table());
    tunnel_self(msg::kCondition, list);
}

// The line and the indicators are cleared before the remove task is handed over.
void LinkSugar::on_select_finish(Message& message) {
    const engine::Value list = message.x_param;
    tunnel_self(msg::kUpdateVisual, engine::Value::table());
    tunnel_self(msg::kStopIndicate, engine::Value());
    tunnel_self(msg::kAssignRemoveTask, list);
}

// Does the same clean-up as a finish but sends no kAssignRemoveTask, so the selected pieces stay.
void LinkSugar::on_select_cancel(Message&) {
    tunnel_self(msg::kStopIndicate, engine::Value());
    tunnel_self(msg::kUpdateVisual, engine::Value::table());
}

void LinkSugar::on_link_remove_finish(Message& message) { tunnel_self(msg::kGenerate, message.x_param); }
