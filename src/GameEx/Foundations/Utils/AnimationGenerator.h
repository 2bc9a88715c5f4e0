#pragma once
#include "engine/actions/Action.h"

// Makes the screen-shake actions run on the running scene's root node.
class AnimationGenerator {
public:
    static constexpr int SHAKE_ANIMATION_LEVEL_1 = 1;
    static constexpr int SHAKE_ANIMATION_LEVEL_2 = 2;

    static AnimationGenerator& get_instance();

    // A new action every call: relative moves that add up to nothing, so the node ends where it
    // started (0.528 s at level 1, 0.2 s at level 2, an empty move for any other level).
    engine::Ptr<engine::FiniteTimeAction> get_shake_action(int level) const;

private:
    AnimationGenerator() = default;
};
