/*
 * Builds short relative-move sequences that make a node jitter and come back to its start.
 * get_shake_action picks a list of offsets by level, and moves turns it into equal-length MoveBy
 * steps played in order.
 */
#include "GameEx/Foundations/Utils/AnimationGenerator.h"

#include <vector>

#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"

namespace {

engine::Ptr<engine::FiniteTimeAction> moves(double step, const std::vector<engine::Vec2>& offsets) {
    std::vector<engine::Ptr<engine::FiniteTimeAction>> steps;
    for (const auto& offset : offsets) steps.push_back(engine::MoveBy::create(step, offset));
    return engine::Sequence::create(std::move(steps));
}

}  // namespace

AnimationGenerator& AnimationGenerator::get_instance() {
    static AnimationGenerator instance;
    return instance;
}

engine::Ptr<engine::FiniteTimeAction> AnimationGenerator::get_shake_action(int level) const {
    switch (level) {
        case SHAKE_ANIMATION_LEVEL_1:
            // Running totals are x 8, -4, 0, -6, 2, -8, 2, 0 and y -4, 4, -8, 2, -2, 6, -2, 0; a
            // changed offset must keep both ending at 0.
            return moves(0.066, {{8, -4}, {-12, 8}, {4, -12}, {-6, 10}, {8, -4}, {-10, 8}, {10, -8}, {-2, 2}});
        case SHAKE_ANIMATION_LEVEL_2:
            return moves(0.05, {{-4, 3}, {6, -2}, {-5, 4}, {3, -5}});
        default:
            return engine::MoveBy::create(0, {0, 0});
    }
}
