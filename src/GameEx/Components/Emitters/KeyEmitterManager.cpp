/*
 * Turns the "waves" table into key tasks through two counts. Keys left falls as pieces tagged
 * "key" are removed and decides when the next wave opens; pending holds the tasks not yet handed
 * out. Opening a wave only raises pending: the tasks go out at the next round finish or dispatch
 * message, which shares them over the key emitters found by a scene query and clears the count.
 */
#include "GameEx/Components/Emitters/KeyEmitterManager.h"

#include "GameEx/Components/Emitters/EmitterMessages.h"
#include "GameEx/Components/Emitters/EmitterProperties.h"
#include "GameEx/Components/Filters/FilterExpression.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/PropertyParam.h"
#include "GameEx/Foundations/RandomDrawArray.h"

const HookTable& KeyEmitterManager::hook_table() {
    static const HookTable table(GameObject::hook_table(),
                                 {{"after_set_waves", handler_of<&KeyEmitterManager::after_set_waves>()}});
    return table;
}

KeyEmitterManager::KeyEmitterManager() {
    use_hooks(hook_table());
    register_listeners_with_config(
        {{msg::kRemoveSugar, {handler_of<&KeyEmitterManager::on_remove_sugar>(), nullptr}},
         {msg::kRemoveSugarSilent, {handler_of<&KeyEmitterManager::on_remove_sugar>(), nullptr}},
         {msg::kRoundFinish, {handler_of<&KeyEmitterManager::on_dispatch_task>(), nullptr}},
         {msg::kDispatchTask, {handler_of<&KeyEmitterManager::on_dispatch_task>(), nullptr}}});
    register_properties_with_config({{prop::kWaves, engine::Value::table()}});
}

void KeyEmitterManager::after_set_waves(Message& message) {
    const engine::Value waves = message.property()->x_new_value;
    if (!waves.is_table() || waves.len() == 0) return;
    n_wave_ = 1;
    // Waves are numbered from 1. With waves {3, 5} both counts start at 3; the third key removed
    // opens wave 2, which sets keys left to 5 and adds 5 to pending.
    n_keys_left_ = n_pending_ = waves[1].to_int(0);
}

void KeyEmitterManager::on_remove_sugar(Message& message) {
    auto* piece = message.x_param.as<GameObject>();
    if (!piece || !piece->get_category().has("key")) return;
    // Only exactly 0 opens the next wave: a key placed by the map can take the count below.
    if (--n_keys_left_ != 0) return;
    ++n_wave_;
    const engine::Value next = get(prop::kWaves)[n_wave_];
    // After the last wave keys left stays at 0, so further removals take it below 0 and open
    // nothing until waves are set again.
    if (next.is_nil()) return;
    n_keys_left_ = next.to_int(0);
    // Added, not assigned: tasks of an earlier wave that found no emitter are still owed.
    n_pending_ += n_keys_left_;
}

void KeyEmitterManager::on_dispatch_task(Message&) {
    const engine::Value query = FilterExpression::query(FilterExpression::any_tag({"key_emitter"}), engine::Value());
    query.set("no_pos_limitation", true);
    const engine::Value found = SceneMail::send(game_scene(), msg::kQueryFilter, query);
    const auto emitters = found.is_table() ? found.as_table().sequence() : std::vector<engine::Value>{};
    // Returning before the count is cleared keeps the tasks for a later dispatch.
    if (emitters.empty()) return;
    RandomDrawArray bag(globals().RandomGenerator);
    bag.set_target(static_cast<int>(emitters.size()));
    // The bag draws indices from 1 up to its target, hence the -1 below; every draw sends a single
    // task.
    for (int i = 0; i < n_pending_; ++i)
        if (auto index = bag.draw_next_repeat())
            SceneMail::send(emitters[*index - 1].as<GameObject>(), msg::kAssignTask, 1, Message::N_DIRECT, this);
    n_pending_ = 0;
}
