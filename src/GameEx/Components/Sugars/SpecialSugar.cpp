#include "GameEx/Components/Sugars/SpecialSugar.h"

#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"

using engine::Value;

namespace {
Value term(const char* key, Value value) { return Value::list({key, "=", std::move(value)}); }
}  // namespace

Value SpecialSugar::area_filter(std::initializer_list<const char*> tags) {
    Value category = Value::table();
    for (const char* tag : tags) category.push(term(tag, true));
    category.set("type", "or");
    Value property = Value::list({term("state", "normal")});
    property.set("type", "and");
    return Value::record({{"t_category_filter", category}, {"t_property_filter", property}});
}

Value SpecialSugar::blast_filter() {
    return area_filter({"special", "normal", "fracture", "fenced", "panda", "random", "timing_bomb", "colorful"});
}

SpecialSugar::SpecialSugar() = default;

void SpecialSugar::add_special_states() {
    c_state_machine_.add_state(
        {{"normal", nullptr, nullptr, nullptr},
         {"select", [this] { send_self("selected"); }, [this] { send_self("unselected"); }, nullptr},
         {"remove",
          [this] {
              use_area(b_ignited_);
              send_self("remove_started");
          },
          nullptr, nullptr},
         {"ignite", [this] { send_self("ignited"); }, nullptr, nullptr}});
    c_state_machine_.add_transition({{"remove", "normal", "remove"},
                                     {"remove", "select", "remove"},
                                     {"ignite_finish", "ignite", "remove"},
                                     {"select", "normal", "select"},
                                     {"unselect", "select", "normal"},
                                     {"ignite", "normal", "ignite"},
                                     {"ignite", "select", "ignite"}});
    c_state_machine_.do_set("normal");
}

void SpecialSugar::add_blast_components(const char* selector, bool impulser, const Value& filter) {
    ObjectFactory& factory = ObjectFactory::get_instance();
    add_component(factory.get("BombRemover"), "remover");
    add_component(factory.get(selector), "selector");
    add_component(factory.get("SpecialSugarVisual"), "visual");
    add_component(factory.get("CircleCollider"), "collider");
    if (impulser) add_component(factory.get("CircleImpulser"), "impulser");
    add_component(factory.get("CombineGenerator"), "generator");
    get_component("selector")->set("filter", filter);
}

ListenerConfig SpecialSugar::special_listeners() {
    return {{"ignite", {handler_of<&SpecialSugar::on_ignite>(), nullptr}},
            {"select", {handler_of<&SpecialSugar::on_select>(), nullptr}},
            {"unselect", {handler_of<&SpecialSugar::on_unselect>(), nullptr}},
            {"start_remove", {handler_of<&SpecialSugar::on_special_start_remove>(), nullptr}},
            {"finish_remove", {handler_of<&SpecialSugar::on_area_finish_remove>(), nullptr}},
            {"remove_started", {handler_of<&SpecialSugar::on_area_remove_started>(), nullptr}},
            {"ignited", {handler_of<&SpecialSugar::on_ignited>(), nullptr}},
            {"combine", {handler_of<&SpecialSugar::on_combine>(), nullptr}},
            {"sugar_remove", {handler_of<&SpecialSugar::on_sugar_remove>(), nullptr}},
            {"reset", {handler_of<&SpecialSugar::on_special_reset>(), nullptr}},
            {"destroy", {handler_of<&SpecialSugar::on_destroy>(), nullptr}},
            {"exit", {handler_of<&SpecialSugar::on_exit>(), nullptr}},
            {"trigger_selector", {handler_of<&SpecialSugar::on_area_trigger_selector>(), nullptr}}};
}

Value SpecialSugar::tagged(const Value& list, const char* tag) {
    Value out = Value::table();
    for (const Value& item : list.as_table().sequence())
        if (auto* piece = item.as<GameObject>(); piece && piece->get_category().has(tag)) out.push(item);
    return out;
}

void SpecialSugar::add_strip(const engine::Vec2& centre, double rotation, bool lock, const Value& result) {
    GameObject* selector = get_component("selector");
    selector->set("position", PhysicsValues::from_point(centre));
    selector->set("select_rotation", rotation);
    auto ask = MessagePool::get_free_ex("select", Value::record({{"ban_message", true}}));
    selector->send_message(*ask);
    if (!ask->x_result.is_table()) return;
    for (const Value& item : ask->x_result.as_table().sequence()) {
        result.push(item);
        if (auto* piece = item.as<GameObject>(); piece && lock)
            piece->send_message(MessagePool::get_free_ex("lock", "", Message::N_TUNNEL, this));
    }
}

Value SpecialSugar::candidates(const Value& list) const { return tagged(list, "normal"); }

void SpecialSugar::send_scene(const char* name, const Value& param, int transmit) {
    SceneMail::to_scene(name, param, transmit, this);
}

void SpecialSugar::send_component(const char* component, const char* name, const Value& param) {
    SceneMail::send(get_component(component), name, param, Message::N_DIRECT, this);
}

void SpecialSugar::set_component(const char* component, const char* property, const Value& value) {
    if (GameObject* c = get_component(component)) c->set(property, value);
}

Value SpecialSugar::special_record(const Value& list) const {
    return Value::record({{"c_list", list}, {"t_pos", PhysicsValues::from_point(position())}});
}

// ---- the blast of the bomb, cross and line ----

void SpecialSugar::on_area_remove_started(Message&) {
    const Value list = select_area(position(), true);
    send_scene("start_action", "");
    send_scene("special_remove_start", special_record(list));
    set_component("generator", "candidate_list", candidates(list));
    send_component("remover", "assign_remove_task", list);
    send_message(MessagePool::get_free_ex("finish_remove", list, Message::N_TUNNEL, this));
}

void SpecialSugar::on_area_finish_remove(Message& message) {
    set_component("generator", "enable", false);
    report_finish(message.x_param.is_table() ? message.x_param : Value::table());
}

void SpecialSugar::report_finish(const Value& list) {
    send_self("remove_finished");
    send_scene("remove_sugar", this);
    send_scene("special_remove_finish", special_record(list));
    if (const char* cue = sound_cue()) send_scene(cue, this);
    send_scene("finish_action", "");
}

void SpecialSugar::on_area_trigger_selector(Message& message) {
    const engine::Vec2 p = message.x_param.is_table() ? PhysicsValues::to_point(message.x_param) : position();
    use_area(false);
    message.x_result = select_area(p, false);
}

// ---- fuse, combination, reports ----

void SpecialSugar::on_ignite(Message&) {
    if (!get("ban_ignite").truthy()) c_state_machine_.do_event("ignite");
}

void SpecialSugar::on_special_start_remove(Message&) { c_state_machine_.do_event("remove"); }

void SpecialSugar::hold_round_for(double delay, std::function<void()> then) {
    stop_wait();
    auto call = engine::CallFunc::create([this, then = std::move(then)] {
        c_wait_ = nullptr;
        then();
    });
    c_wait_ = engine::Sequence::create(engine::DelayTime::create(delay), call);
    run_action(c_wait_.get());
    send_scene("start_action", "");
}

void SpecialSugar::stop_wait() {
    if (!c_wait_) return;
    stop_action(c_wait_.get());
    c_wait_ = nullptr;
}

void SpecialSugar::on_ignited(Message&) {
    b_ignited_ = true;
    hold_round_for(get("ignite_delay").to_number(1.5), [this] {
        c_state_machine_.do_event("ignite_finish");
        send_scene("finish_action", "");
    });
}

void SpecialSugar::on_combine(Message& message) {
    set_component("generator", "generate_type", message.x_param);
    set_component("generator", "enable", true);
    use_area(false);
    c_state_machine_.do_event("remove");
}

void SpecialSugar::on_sugar_remove(Message& message) { send_component("generator", "generate", message.x_param); }

void SpecialSugar::on_special_reset(Message& message) {
    if (message.x_param.is_table())
        message.x_param.as_table().for_each(
            [this](const Value& name, const Value& value) { set(name.to_string(), value); });
    set("ban_ignite", false);
    b_ignited_ = false;
    set("state", "normal");
}

void SpecialSugar::on_destroy(Message&) { stop_wait(); }

// A piece taken off the board while it waits (a board change) would leave the round held.
void SpecialSugar::on_exit(Message&) {
    if (!c_wait_) return;
    stop_wait();
    send_scene("finish_action", "");
}
