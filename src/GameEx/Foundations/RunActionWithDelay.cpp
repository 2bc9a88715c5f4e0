/*
 * Runs the call and the closing message as one sequence on the scene node, after a start message
 * sent at once. The sequence keeps them in order: delay, function, finish.
 */
#include "GameEx/Foundations/RunActionWithDelay.h"

#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "GameEx/Foundations/GameObject.h"
#include "GameEx/Foundations/MessagePool.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"

void RUN_ACTION_WITH_DELAY(const GameObject& asker, double delay, std::function<void()> function) {
    GameObject* scene = asker.game_scene();
    ERROR_ASSERT(scene != nullptr, "[RUN_ACTION_WITH_DELAY] : no game scene");
    scene->send_message(MessagePool::get_free_ex(msg::kStartAction));
    auto call = engine::CallFunc::create([function = std::move(function)] {
        // An empty function still lets the sequence reach the finish message.
        if (function) function();
    });
    auto finish = engine::CallFunc::create([](engine::Node* target) {
        // The scene is taken from the action's target, so the closure keeps no pointer to it.
        if (auto* s = dynamic_cast<GameObject*>(target)) s->send_message(MessagePool::get_free_ex(msg::kFinishAction));
    });
    scene->run_action(engine::Sequence::create(engine::DelayTime::create(delay), call, finish).get());
}
