#include "GameEx/Components/Sugars/BaseSugar.h"

#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/PropertyParam.h"
#include "engine/base/Log.h"

namespace {
const char* const kRandom = "random";
}

const HookTable& BaseSugar::hook_table() {
    static const HookTable table(GameObject::hook_table(),
                                 {{"after_set_state", handler_of<&BaseSugar::after_set_state>()},
                                  {"after_get_state", handler_of<&BaseSugar::after_get_state>()},
                                  {"after_set_id", handler_of<&BaseSugar::after_set_id>()}});
    return table;
}

const HookTable& BaseSugar::color_hook_table() {
    static const HookTable table(hook_table(),
                                 {{"before_set_color", handler_of<&BaseSugar::before_set_color>()},
                                  {"after_set_prob_red", handler_of<&BaseSugar::after_set_prob_red>()},
                                  {"after_set_prob_green", handler_of<&BaseSugar::after_set_prob_green>()},
                                  {"after_set_prob_blue", handler_of<&BaseSugar::after_set_prob_blue>()},
                                  {"after_set_prob_yellow", handler_of<&BaseSugar::after_set_prob_yellow>()},
                                  {"after_set_prob_pink", handler_of<&BaseSugar::after_set_prob_pink>()},
                                  {"after_set_prob_white", handler_of<&BaseSugar::after_set_prob_white>()}});
    return table;
}

BaseSugar::BaseSugar() : c_color_getter_(globals().RandomGenerator) { use_hooks(hook_table()); }

void BaseSugar::add_colored_states() {
    c_state_machine_.add_state(
        {{"normal", nullptr, nullptr, nullptr},
         {"select", [this] { send_self(msg::kSelected); }, [this] { send_self(msg::kUnselected); }, nullptr},
         {"remove", [this] { send_self(msg::kRemoveStarted); }, nullptr, nullptr},
         {"lock", nullptr, nullptr, nullptr}});
    c_state_machine_.add_transition({{"lock", "normal", "lock"},
                                     {"remove", "normal", "remove"},
                                     {"remove", "select", "remove"},
                                     {"remove", "lock", "remove"},
                                     {"select", "normal", "select"},
                                     {"select", "lock", "select"},
                                     {"unselect", "select", "normal"}});
    c_state_machine_.do_set("normal");
}

void BaseSugar::add_obstacle_states() {
    c_state_machine_.add_state(
        {{"normal", nullptr, nullptr, nullptr},
         {"select", [this] { send_self(msg::kSelected); }, [this] { send_self(msg::kUnselected); }, nullptr},
         {"remove", [this] { send_self(msg::kRemoveStarted); }, nullptr, nullptr}});
    c_state_machine_.add_transition({{"remove", "normal", "remove"},
                                     {"remove", "select", "remove"},
                                     {"select", "normal", "select"},
                                     {"unselect", "select", "normal"}});
    c_state_machine_.do_set("normal");
}

ListenerConfig BaseSugar::colored_listeners() {
    return {{msg::kLock, {handler_of<&BaseSugar::on_lock>(), nullptr}},
            {msg::kSelect, {handler_of<&BaseSugar::on_select>(), nullptr}},
            {msg::kUnselect, {handler_of<&BaseSugar::on_unselect>(), nullptr}},
            {msg::kStartRemove, {nullptr, handler_of<&BaseSugar::on_start_remove>()}},
            {msg::kFinishRemove, {handler_of<&BaseSugar::on_finish_remove>(), nullptr}},
            {msg::kRemoveStarted, {handler_of<&BaseSugar::on_remove_started>(), nullptr}},
            {msg::kReset, {handler_of<&BaseSugar::on_reset>(), nullptr}},
            {msg::kEnter, {handler_of<&BaseSugar::on_enter>(), nullptr}}};
}

void BaseSugar::add_color_weights(PropertyConfig& rows) {
    rows.insert(rows.end(), {{prop::kProbRed, 0},
                             {prop::kProbGreen, 0},
                             {prop::kProbBlue, 0},
                             {prop::kProbYellow, 0},
                             {prop::kProbPink, 10},
                             {prop::kProbWhite, 0}});
}

void BaseSugar::send_self(const Name& name) {
    send_message(MessagePool::get_free_ex(name, "", Message::N_TUNNEL, this));
}

void BaseSugar::send_scene(const Name& name, int transmit) {
    GameObject* scene = game_scene();
    if (scene) scene->send_message(MessagePool::get_free_ex(name, this, transmit, this));
}

// ---- hooks ----

void BaseSugar::after_set_state(Message& message) {
    const engine::Value& state = message.property()->x_new_value;
    if (state.is_string()) c_state_machine_.do_transition(state.as_string());
}

void BaseSugar::after_get_state(Message& message) {
    const auto& state = c_state_machine_.get_current_state();
    message.property()->x_return_value = state ? engine::Value(*state) : engine::Value();
}

void BaseSugar::after_set_id(Message& message) { set_name(message.property()->x_new_value.to_string()); }

void BaseSugar::before_set_color(Message& message) {
    // "random" is never a colour tag: kinds may carry it as their own tag.
    const engine::Value old_color = get(prop::kColor);
    if (old_color.is_string() && old_color != engine::Value(kRandom)) get_category().remove(old_color.as_string());
    const engine::Value& color = message.property()->x_new_value;
    b_random_color_ = color == engine::Value(kRandom);
    if (!b_random_color_) get_category().add(color.to_string());
}

void BaseSugar::change_prob(const char* color, Message& message) {
    const engine::Value key(color);
    const engine::Value& weight = message.property()->x_new_value;
    if (c_color_getter_.has(key))
        c_color_getter_.modify(key, weight);
    else
        c_color_getter_.add(key, key, weight);
}

void BaseSugar::after_set_fenced(Message& message) {
    const bool fenced = message.property()->x_new_value.truthy();
    GameObject* fence = get_component("fence");
    if (fenced && !fence) {
        level().factory()
            .get("FenceSugar")
            ->send_message(MessagePool::get_free_ex(msg::kAppendTo, this, Message::N_TUNNEL, this));
    } else if (!fenced && fence) {
        remove_component("fence");
    }
}

// ---- listeners ----

void BaseSugar::on_reset(Message& message) {
    if (message.x_param.is_table())
        message.x_param.as_table().for_each(
            [this](const engine::Value& name, const engine::Value& value) { set(name.to_string(), value); });
    set(prop::kState, "normal");
}

void BaseSugar::on_enter(Message&) {
    if (!b_random_color_) return;
    const engine::Value color = c_color_getter_.get();
    if (color.is_nil())
        engine::log("[" + name() + "] : every colour weight is 0, no colour drawn");
    else
        set(prop::kColor, color);
    b_random_color_ = false;
}

void BaseSugar::on_lock(Message&) { c_state_machine_.do_event("lock"); }

void BaseSugar::on_select(Message&) { c_state_machine_.do_event("select"); }

void BaseSugar::on_unselect(Message&) { c_state_machine_.do_event("unselect"); }

void BaseSugar::on_start_remove(Message& message) {
    if (!message.n_handled) c_state_machine_.do_event("remove");
}

void BaseSugar::on_remove_started(Message&) { send_self(msg::kFinishRemove); }

void BaseSugar::on_finish_remove(Message&) {
    send_self(msg::kRemoveFinished);
    send_scene(msg::kRemoveSugar, Message::N_TUNNEL);
}

void BaseSugar::on_blast_finish_remove(Message&) {
    send_self(msg::kRemoveFinished);
    send_scene(msg::kBlastFinale, Message::N_TUNNEL);
    send_scene(msg::kRemoveSugar, Message::N_TUNNEL);
}
