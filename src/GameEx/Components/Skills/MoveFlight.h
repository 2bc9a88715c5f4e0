#pragma once
#include <functional>

#include "GameEx/Foundations/GameObject.h"

// The hidden particle that carries extra moves to the moves counter: it moves from one point to
// another in 29 frames of 0.033 s, then a "bonus_remove_particle" bursts at the counter, the call
// runs, and the particle fades. Points are given from the middle of the visible width.
class MoveFlight {
public:
    static constexpr double kDuration = 29 * 0.033;
    static void start(const engine::Vec2& from, const engine::Vec2& to, GameObject* sender,
                      std::function<void()> arrived);
};
