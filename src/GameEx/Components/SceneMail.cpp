/*
 * Wraps the pooled message calls so that a sender needs one line and gets the answer back as a
 * value; to_scene() is send() aimed at the running scene.
 */
#include "GameEx/Components/SceneMail.h"

#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/MessagePool.h"
#include "engine/events/EventRouter.h"
#include "engine/scene/Director.h"

GameObject* SceneMail::scene() { return GameGlobals::get().Scene.get(); }

engine::Value SceneMail::to_scene(const Name& name, const engine::Value& param, int transmit, GameObject* sender) {
    return send(scene(), name, param, transmit, sender);
}

engine::Value SceneMail::send(GameObject* target, const Name& name, const engine::Value& param, int transmit,
                              GameObject* sender) {
    if (!target) return engine::Value();
    // Without a sender the message carries T_NO_VALUE instead of a value wrapping a null pointer.
    auto m = MessagePool::get_free_ex(name, param, transmit, sender ? engine::Value(sender) : Message::T_NO_VALUE);
    target->send_message(*m);
    return m->x_result;
}

void SceneMail::event(const std::string& name) {
    engine::Director::instance().event_dispatcher().dispatch_custom(name, engine::Value::table());
}
