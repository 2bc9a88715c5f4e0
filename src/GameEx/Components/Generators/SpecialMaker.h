#pragma once
#include <string>

#include "GameEx/Foundations/GameObject.h"

// Makes a special piece by class key at a place and puts it on the board. A key whose class this
// build does not bind is said once in the log and makes nothing, so the removal that asked for it
// still goes on.
class SpecialMaker {
public:
    // The new piece, made by the sender's level and already sent to its scene with "add_sugar";
    // null when the class is missing.
    static GameObject* make(const std::string& key, const engine::Vec2& position, GameObject& sender,
                            const engine::Value& color = engine::Value());
};
