/*
 * Looks for the bottom of the board at a fixed interval and starts the key's own removal once it
 * is found. Entering the board starts the poll; leaving it, being destroyed or finding the bottom
 * stops it. The removal then runs through the inherited handlers until the finish message, where
 * the key reports itself to the scene.
 */
#include "GameEx/Components/Sugars/KeySugar.h"

#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Sugars/SugarProperties.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "engine/scene/Director.h"

using engine::Value;

namespace {
// The scheduler finds the poll by this name together with the object, so starting and stopping
// must both use it.
const char* const kPoll = "key_bottom_poll";
}

KeySugar::KeySugar() {
    add_obstacle_states();
    ObjectFactory& factory = level().factory();
    add_component(factory.get("KeySugarVisual"), "visual");
    add_component(factory.get("BoxCollider"), "collider");
    add_component(factory.get("CircleSelector"), "selector");
    get_category().add("key");
    // Destroying shares the exit handler, so the poll also ends for a key that is destroyed
    // without having left the board first.
    register_listeners_with_config({{msg::kStartRemove, {nullptr, handler_of<&KeySugar::on_start_remove>()}},
                                    {msg::kFinishRemove, {handler_of<&KeySugar::on_finish_remove>(), nullptr}},
                                    {msg::kRemoveStarted, {handler_of<&KeySugar::on_remove_started>(), nullptr}},
                                    {msg::kEnter, {handler_of<&KeySugar::on_enter>(), nullptr}},
                                    {msg::kExit, {handler_of<&KeySugar::on_exit>(), nullptr}},
                                    {msg::kReset, {handler_of<&KeySugar::on_reset>(), nullptr}},
                                    {msg::kDestroy, {handler_of<&KeySugar::on_exit>(), nullptr}}});
    register_properties_with_config({{prop::kDynamic, true},
                                     {prop::kState, "normal"},
                                     {prop::kMaterial, PhysicsValues::from_material({0.15, 0, 0})},
                                     {prop::kId, "key"}});
}

// Asks the key's own selector what is in reach and reads the answer from the same message after
// sending it, which is why the message is held in a Ptr. An answer that is no table counts as
// nothing found, and the poll goes on.
void KeySugar::poll_bottom() {
    engine::Ptr<Message> ask =
        MessagePool::get_free_ex(msg::kSelect, Value::record({{"ban_message", true}}), Message::N_TUNNEL, this);
    send_message(ask);
    if (!ask->x_result.is_table()) return;
    for (const Value& found : ask->x_result.as_table().sequence()) {
        const GameObject* object = found.as<GameObject>();
        if (!object || !object->get_category().has("bottom")) continue;
        // Stopped before the removal starts, or the next tick could start it again while the key
        // still touches the bottom. The return matters for the same reason: two "bottom" objects
        // in reach give one removal.
        stop_poll();
        send_message(MessagePool::get_free_ex(msg::kStartRemove, Value(), Message::N_DIRECT, this));
        return;
    }
}

void KeySugar::stop_poll() { engine::Director::instance().scheduler().unschedule(this, kPoll); }

// The callback holds a plain pointer to the key, so the poll must not outlive it; on_exit sees to
// that.
void KeySugar::on_enter(Message&) {
    engine::Director::instance().scheduler().schedule(this, kPoll, [this](double) { poll_bottom(); }, kPollInterval);
}

void KeySugar::on_exit(Message&) { stop_poll(); }

// The key is told first that its removal is finished, then the scene gets its reports. The last
// one goes straight to the scene object and is left out when there is none.
void KeySugar::on_finish_remove(Message&) {
    send_self(msg::kRemoveFinished);
    send_scene(msg::kRemoveSugar, Message::N_TUNNEL);
    send_scene(msg::kCakeRemove, Message::N_TUNNEL);
    if (GameObject* scene = game_scene())
        scene->send_message(MessagePool::get_free_ex(msg::kSelfRemoveFinish, Value(), Message::N_DIRECT, this));
}
