/*
 * Answers one message by running a short action on the game scene. It asks the scene for matching
 * pieces, opens an action there, messages the pieces found and closes the action after kHoldTime.
 * The query message is also the return path: the list is read from its x_result once
 * send_message() has returned.
 */
#include "GameEx/Components/Sugars/TransformSugarManager.h"

#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/MessagePool.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"

using engine::Value;

TransformSugarManager::TransformSugarManager() {
    register_listeners_with_config(
        {{msg::kEnterTransform, {handler_of<&TransformSugarManager::on_enter_transform>(), nullptr}}});
}

void TransformSugarManager::on_enter_transform(Message&) {
    GameObject* scene = game_scene();
    if (!scene) return;
    Value tags = Value::list({Value::list({"transform", "=", true})});
    tags.set("type", "and");
    auto query = MessagePool::get_free_ex(msg::kQueryFilter, Value::record({{"t_category_filter", tags}}));
    scene->send_message(*query);
    // This test comes before kStartAction: with no piece to change, no action is opened and none
    // has to be finished.
    if (!query->x_result.is_table() || query->x_result.len() == 0) return;
    scene->send_message(MessagePool::get_free_ex(msg::kStartAction));
    for (const Value& item : query->x_result.as_table().sequence())
        if (auto* piece = item.as<GameObject>())
            piece->send_message(MessagePool::get_free_ex(msg::kTransform, "", Message::N_TUNNEL, this));
    scene->run_action(engine::Sequence::create(engine::DelayTime::create(kHoldTime),
                                               engine::CallFunc::create([](engine::Node* target) {
                                                   // The sequence runs on the scene, so the scene comes
                                                   // back as the callback's target and nothing has to
                                                   // be captured.
                                                   if (auto* s = dynamic_cast<GameObject*>(target))
                                                       s->send_message(MessagePool::get_free_ex(msg::kFinishAction));
                                               }))
                          .get());
}
