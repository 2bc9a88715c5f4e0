#pragma once

#include "GameEx/Foundations/GameObject.h"

// The few ways the board's components talk: a message to one object (their own scene is
// `game_scene()`, reached through the session that made them), to the running scene for code
// outside the level's objects, and the custom events that game-wide listeners hear.
class SceneMail {
public:
    // Sends name to the running scene and answers the message's result (nil without a scene).
    // For code outside the level (tests, tools); a level's object sends to its game_scene().
    static engine::Value to_scene(const Name& name, const engine::Value& param = engine::Value(),
                                  int transmit = Message::N_DIRECT, GameObject* sender = nullptr);
    // Sends name to target and answers the message's result; nothing for a null target. The name
    // as it is interned: a declared constant is not looked up again on every send.
    static engine::Value send(GameObject* target, const Name& name, const engine::Value& param = engine::Value(),
                              int transmit = Message::N_DIRECT, GameObject* sender = nullptr);
    // Dispatches a custom event with an empty parameter table.
    static void event(const std::string& name);
    // The running scene, or null.
    static GameObject* scene();
};
