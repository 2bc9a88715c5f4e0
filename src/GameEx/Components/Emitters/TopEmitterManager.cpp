/*
 * Keeps handles to the emitters on the board and shares a task count among them. Add and remove
 * messages maintain the list, a direct assign sets the count, and a dispatch hands it out to the
 * emitters enabled at that moment and then clears it. The assign has to come before the dispatch,
 * which sends only what is pending. Round messages go on to the listed emitters under their own
 * name.
 */
#include "GameEx/Components/Emitters/TopEmitterManager.h"

#include <algorithm>

#include "GameEx/Components/Emitters/EmitterMessages.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/RandomDrawArray.h"

TopEmitterManager::TopEmitterManager() {
    register_listeners_with_config({{msg::kAddSugar, {handler_of<&TopEmitterManager::on_add_sugar>(), nullptr}},
                                    {msg::kAddSugarWithoutCount, {handler_of<&TopEmitterManager::on_add_sugar>(), nullptr}},
                                    {msg::kRemoveSugar, {handler_of<&TopEmitterManager::on_remove_sugar>(), nullptr}},
                                    {msg::kRemoveSugarSilent, {handler_of<&TopEmitterManager::on_remove_sugar>(), nullptr}},
                                    {msg::kDirectAssign, {handler_of<&TopEmitterManager::on_direct_assign>(), nullptr}},
                                    {msg::kDispatchTask, {handler_of<&TopEmitterManager::on_dispatch_task>(), nullptr}},
                                    {msg::kRoundStart, {handler_of<&TopEmitterManager::on_round>(), nullptr}},
                                    {msg::kRoundFinish, {handler_of<&TopEmitterManager::on_round>(), nullptr}}});
}

// Handles whose object is gone give null and are left out. The result is a separate vector, so a
// message handler that adds or removes an emitter changes t_emitters_ without disturbing a loop
// over it.
std::vector<GameObject*> TopEmitterManager::emitters() const {
    std::vector<GameObject*> out;
    for (const auto& h : t_emitters_)
        if (GameObject* e = h.get()) out.push_back(e);
    return out;
}

std::size_t TopEmitterManager::known_emitters() const { return emitters().size(); }

void TopEmitterManager::on_add_sugar(Message& message) {
    auto* object = message.x_param.as<GameObject>();
    // The same messages announce ordinary pieces too; only objects tagged "emitter", as TopEmitter
    // tags itself, are kept.
    if (!object || !object->get_category().has("emitter")) return;
    ObjectHandle<GameObject> handle(object);
    // An emitter announced twice must stay listed once, or it would take a double share of the
    // tasks and get round messages twice.
    if (std::find(t_emitters_.begin(), t_emitters_.end(), handle) == t_emitters_.end()) t_emitters_.push_back(handle);
}

void TopEmitterManager::on_remove_sugar(Message& message) {
    auto* object = message.x_param.as<GameObject>();
    // Drops the removed object and, in the same pass, handles whose object no longer exists. An
    // object that was never listed changes nothing else.
    t_emitters_.erase(std::remove_if(t_emitters_.begin(), t_emitters_.end(),
                                     [&](const auto& h) { return !h.get() || h.get() == object; }),
                      t_emitters_.end());
}

// Replaces the count instead of adding to it: 5 and then 3 before a dispatch leaves 3.
void TopEmitterManager::on_direct_assign(Message& message) { n_pending_ = message.x_param.to_int(0); }

void TopEmitterManager::on_dispatch_task(Message&) {
    std::vector<GameObject*> enabled;
    // "enable" is read at each dispatch, so a switched emitter counts from the next one on.
    // Switching it off does not take back tasks it already holds.
    for (GameObject* e : emitters())
        if (e->get(prop::kEnable).truthy()) enabled.push_back(e);
    // With nobody enabled the count survives for a later dispatch, unless a direct assign replaces
    // it first.
    if (enabled.empty()) return;
    RandomDrawArray bag(globals().RandomGenerator);
    bag.set_target(static_cast<int>(enabled.size()));
    // 7 tasks over 3 enabled emitters come out as 3, 2 and 2, the bag deciding who gets the extra
    // one. Its indices start at 1.
    for (int i = 0; i < n_pending_; ++i)
        if (auto index = bag.draw_next_repeat()) SceneMail::send(enabled[*index - 1], msg::kAssignTask, 1, Message::N_DIRECT, this);
    n_pending_ = 0;
}

void TopEmitterManager::on_round(Message& message) {
    // Forwarding the name as received lets one handler serve both round start and round finish.
    for (GameObject* e : emitters()) SceneMail::send(e, message.s_name, message.x_param, Message::N_DIRECT, this);
}
