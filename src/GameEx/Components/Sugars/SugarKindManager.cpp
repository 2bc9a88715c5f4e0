/*
 * Keeps a list of handles in step with the scene's add and remove messages and offers on_relay,
 * which a derived class registers for the messages its pieces should get.
 */
#include "GameEx/Components/Sugars/SugarKindManager.h"

#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Foundations/ObjectMessages.h"

#include <algorithm>

SugarKindManager::SugarKindManager(std::string tag) : s_tag_(std::move(tag)) {
    register_listeners_with_config(
        {{msg::kAddSugar, {handler_of<&SugarKindManager::on_add_sugar>(), nullptr}},
         {msg::kAddSugarWithoutCount, {handler_of<&SugarKindManager::on_add_sugar>(), nullptr}},
         {msg::kRemoveSugar, {handler_of<&SugarKindManager::on_remove_sugar>(), nullptr}},
         {msg::kRemoveSugarSilent, {handler_of<&SugarKindManager::on_remove_sugar>(), nullptr}}});
}

bool SugarKindManager::has(const GameObject* piece) const {
    return piece && std::any_of(t_sugars_.begin(), t_sugars_.end(), [&](const auto& h) { return h.get() == piece; });
}

// A piece announced twice is kept once, so a relay reaches it once.
void SugarKindManager::on_add_sugar(Message& message) {
    GameObject* piece = message.x_param.as<GameObject>();
    if (piece && piece->get_category().has(s_tag_) && !has(piece)) t_sugars_.emplace_back(piece);
}

// Also sweeps out handles whose piece is gone; a message without a piece does only that.
void SugarKindManager::on_remove_sugar(Message& message) {
    const GameObject* piece = message.x_param.as<GameObject>();
    t_sugars_.erase(std::remove_if(t_sugars_.begin(), t_sugars_.end(),
                                   [&](const auto& h) { return !h.get() || h.get() == piece; }),
                    t_sugars_.end());
}

// With A, B and C kept, if A's handler removes B, the check against the live list skips B and C
// still gets the message; a piece added meanwhile waits for the next one.
void SugarKindManager::on_relay(Message& message) {
    const std::vector<ObjectHandle<GameObject>> walk = t_sugars_;
    for (const auto& handle : walk) {
        GameObject* piece = handle.get();
        if (!piece || !has(piece)) continue;
        // Keeps the piece alive through its own handler, which may drop the last other reference.
        engine::Ptr<GameObject> keep(piece);
        piece->send_message(message);
    }
}
