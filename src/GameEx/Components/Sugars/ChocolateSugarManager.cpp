#include "GameEx/Components/Sugars/ChocolateSugarManager.h"

#include <vector>

#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/MessagePool.h"

using engine::Value;

ChocolateSugarManager::ChocolateSugarManager() {
    register_listeners_with_config(
        {{"round_start", {handler_of<&ChocolateSugarManager::on_round_start>(), nullptr}},
         {"remove_sugar", {handler_of<&ChocolateSugarManager::on_remove_sugar>(), nullptr}},
         {"remove_sugar_silent", {handler_of<&ChocolateSugarManager::on_remove_sugar>(), nullptr}},
         {"affect_start", {handler_of<&ChocolateSugarManager::on_affect_start>(), nullptr}}});
}

void ChocolateSugarManager::on_round_start(Message&) { c_will_spread_ = true; }

void ChocolateSugarManager::on_remove_sugar(Message& message) {
    const GameObject* piece = message.x_param.as<GameObject>();
    if (piece && piece->get_category().has("chocolate")) c_will_spread_ = false;
}

void ChocolateSugarManager::on_affect_start(Message&) {
    GameObject* scene = GameGlobals::get().Scene.get();
    if (!c_will_spread_ || !scene) return;
    Value tags = Value::list({Value::list({"chocolate", "=", true})});
    tags.set("type", "and");
    engine::Ptr<Message> query = MessagePool::get_free_ex("query_filter", Value::record({{"t_category_filter", tags}}));
    scene->send_message(query);
    std::vector<engine::Ptr<GameObject>> chocolates;
    if (query->x_result.is_table())
        for (const Value& c : query->x_result.as_table().sequence())
            if (auto* piece = c.as<GameObject>()) chocolates.emplace_back(piece);
    c_draw_.set_target(static_cast<int>(chocolates.size()));
    while (auto drawn = c_draw_.draw_next()) {
        engine::Ptr<Message> affect = MessagePool::get_free_ex("affect", Value(), Message::N_DIRECT, this);
        chocolates[*drawn - 1]->send_message(affect);
        if (!affect->x_result.truthy()) continue;
        scene->send_message(MessagePool::get_free_ex("chocolate_affect", "", Message::N_TUNNEL, this));
        return;
    }
}
