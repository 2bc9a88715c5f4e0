#pragma once
#include <functional>

#include "GameEx/Foundations/GameObject.h"

// The hidden particle that carries extra moves to the moves counter: it moves from its start to
// where the HUD shows the counter in 29 frames of 0.033 s, then a "bonus_remove_particle" bursts
// there, the call runs, and the particle fades. The start is given from the middle of the visible
// width.
class MoveFlight {
public:
    static constexpr double kDuration = 29 * 0.033;
    static void start(const engine::Vec2& from, GameObject& sender, std::function<void()> arrived);
};
