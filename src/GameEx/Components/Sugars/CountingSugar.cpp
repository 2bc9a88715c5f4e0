#include "GameEx/Components/Sugars/CountingSugar.h"

#include "GameEx/Components/SceneMail.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectFactory.h"

using engine::Value;

namespace {
constexpr double kRimReach = 50;
}

void CountingSugar::build(const char* kind, ListenerConfig own_rows) {
    add_colored_states();
    ObjectFactory& factory = ObjectFactory::get_instance();
    add_component(factory.get("CircleCollider"), "collider");
    add_component(factory.get("CircleSelector"), "selector");
    for (const char* tag : {"fracture", kind, "rimmed"}) get_category().add(tag);
    ListenerConfig rows = {{"select", {handler_of<&CountingSugar::on_select>(), nullptr}},
                           {"unselect", {handler_of<&CountingSugar::on_unselect>(), nullptr}},
                           {"lock", {handler_of<&CountingSugar::on_lock>(), nullptr}},
                           {"start_remove", {nullptr, handler_of<&CountingSugar::on_hit>()}},
                           {"link_remove_start", {handler_of<&CountingSugar::on_rim_count>(), nullptr}},
                           {"lightning_remove_begin", {handler_of<&CountingSugar::on_rim_count>(), nullptr}},
                           {"link_remove_finish", {handler_of<&CountingSugar::on_rim_hit>(), nullptr}},
                           {"lightning_remove_finish", {handler_of<&CountingSugar::on_rim_hit>(), nullptr}},
                           {"trigger_indicate", {handler_of<&CountingSugar::on_trigger_indicate>(), nullptr}}};
    rows.insert(rows.end(), own_rows.begin(), own_rows.end());
    register_listeners_with_config(rows);
}

double CountingSugar::remove_in_range(const Value& list) {
    if (!list.is_table()) return 0;
    GameObject* selector = get_component("selector");
    const PropertyHolder* radius = get_property("radius");
    selector->set("filter", Value::table());
    selector->set("select_radius", (radius ? radius->x_value.to_number(0) : 0) + kRimReach);
    engine::Ptr<Message> ask =
        MessagePool::get_free_ex("select", Value::record({{"ban_message", true}}), Message::N_DIRECT, this);
    selector->send_message(ask);
    const double each = get("accumulate_normal").to_number(0);
    double count = 0;
    if (!ask->x_result.is_table()) return 0;
    for (const Value& found : ask->x_result.as_table().sequence())
        for (const Value& listed : list.as_table().sequence())
            if (found.as<GameObject>() && found.as<GameObject>() == listed.as<GameObject>()) count += each;
    return count;
}

void CountingSugar::on_rim_count(Message& message) { n_remove_counter_ = remove_in_range(message.x_param); }

void CountingSugar::on_rim_hit(Message&) {
    if (n_remove_counter_ > 0) send_message(MessagePool::get_free_ex("start_remove", "normal", Message::N_DIRECT, this));
    n_remove_counter_ = 0;
    SceneMail::to_scene("self_remove_finish", "", Message::N_DIRECT, this);
}

void CountingSugar::on_trigger_indicate(Message& message) {
    send_self(remove_in_range(message.x_param) > 0 ? "highlight_on" : "highlight_off");
}

// The handled mark is not looked at: a fence that absorbs the hit still lets it count.
void CountingSugar::on_hit(Message& message) {
    const Value source = message.x_param;
    double weight = get("accumulate_special").to_number(0);
    if (source == Value("normal"))
        weight = n_remove_counter_;
    else if (source == Value("lunet"))
        weight = get("accumulate_lunet").to_number(0);
    take_hit(weight);
    set("state", "normal");
}
