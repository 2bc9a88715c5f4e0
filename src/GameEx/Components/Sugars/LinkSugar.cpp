#include "GameEx/Components/Sugars/LinkSugar.h"

#include "GameEx/Components/SceneMail.h"
#include "GameEx/Foundations/ObjectFactory.h"

LinkSugar::LinkSugar() {
    ObjectFactory& factory = ObjectFactory::get_instance();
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
    register_listeners_with_config({{"select_continue", {handler_of<&LinkSugar::on_select_continue>(), nullptr}},
                                    {"select_finish", {handler_of<&LinkSugar::on_select_finish>(), nullptr}},
                                    {"select_cancel", {handler_of<&LinkSugar::on_select_cancel>(), nullptr}},
                                    {"remove_finish", {handler_of<&LinkSugar::on_link_remove_finish>(), nullptr}}});
}

engine::Value LinkSugar::tunnel_self(const char* name, const engine::Value& param) {
    return SceneMail::send(this, name, param, Message::N_TUNNEL, this);
}

void LinkSugar::on_select_continue(Message& message) {
    const engine::Value list = message.x_param;
    tunnel_self("update_visual", list);
    const int64_t n = list.len();
    if (n == 0) return;
    const engine::Value next = tunnel_self("find_link", list[static_cast<int>(n)]);
    tunnel_self("start_indicate", next.is_table() ? next : engine::Value::table());
    tunnel_self("condition", list);
}

void LinkSugar::on_select_finish(Message& message) {
    const engine::Value list = message.x_param;
    tunnel_self("update_visual", engine::Value::table());
    tunnel_self("stop_indicate", engine::Value());
    tunnel_self("assign_remove_task", list);
}

void LinkSugar::on_select_cancel(Message&) {
    tunnel_self("stop_indicate", engine::Value());
    tunnel_self("update_visual", engine::Value::table());
}

void LinkSugar::on_link_remove_finish(Message& message) { tunnel_self("generate", message.x_param); }
