/*
 * Decides once the affect section starts whether a chocolate may spread, and picks which one. A
 * flag raised at round start and lowered by the removal of a chocolate, silent or not, carries the
 * decision through the round. The chocolates are then asked one by one, and their message results
 * steer the loop.
 */
#include "GameEx/Components/Sugars/ChocolateSugarManager.h"

#include <vector>

#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectMessages.h"

using engine::Value;

ChocolateSugarManager::ChocolateSugarManager() {
    register_listeners_with_config(
        {{msg::kRoundStart, {handler_of<&ChocolateSugarManager::on_round_start>(), nullptr}},
         {msg::kRemoveSugar, {handler_of<&ChocolateSugarManager::on_remove_sugar>(), nullptr}},
         {msg::kRemoveSugarSilent, {handler_of<&ChocolateSugarManager::on_remove_sugar>(), nullptr}},
         {msg::kAffectStart, {handler_of<&ChocolateSugarManager::on_affect_start>(), nullptr}}});
}

void ChocolateSugarManager::on_round_start(Message&) { c_will_spread_ = true; }

void ChocolateSugarManager::on_remove_sugar(Message& message) {
    const GameObject* piece = message.x_param.as<GameObject>();
    if (piece && piece->get_category().has("chocolate")) c_will_spread_ = false;
}

void ChocolateSugarManager::on_affect_start(Message&) {
    GameObject* scene = game_scene();
    if (!c_will_spread_ || !scene) return;
    Value tags = Value::list({Value::list({"chocolate", "=", true})});
    tags.set("type", "and");
    engine::Ptr<Message> query = MessagePool::get_free_ex(msg::kQueryFilter, Value::record({{"t_category_filter", tags}}));
    scene->send_message(query);
    // Holds a reference to each chocolate while their answers change the board.
    std::vector<engine::Ptr<GameObject>> chocolates;
    if (query->x_result.is_table())
        for (const Value& c : query->x_result.as_table().sequence())
            if (auto* piece = c.as<GameObject>()) chocolates.emplace_back(piece);
    c_draw_.set_target(static_cast<int>(chocolates.size()));
    while (auto drawn = c_draw_.draw_next()) {
        engine::Ptr<Message> affect = MessagePool::get_free_ex(msg::kAffect, Value(), Message::N_DIRECT, this);
        // Draws count from 1 and the vector from 0: a draw of 3 reads chocolates[2].
        chocolates[*drawn - 1]->send_message(affect);
        // A chocolate with nothing to eat answers false and the next is drawn; the first success
        // ends the loop, so at most one spreads per call.
        if (!affect->x_result.truthy()) continue;
        scene->send_message(MessagePool::get_free_ex(msg::kChocolateAffect, "", Message::N_TUNNEL, this));
        return;
    }
}
