/*
 * Reuses MoveBy with a fixed end point.
 */
#include "engine/actions/MoveTo.h"

namespace engine {

MoveTo::MoveTo(double duration, const Vec2& position) : MoveBy(duration, Vec2()), end_(position) {}

void MoveTo::start_with_target(Node* target) {
    MoveBy::start_with_target(target);
    // Must follow the base call, which sets to_ from the zero delta.
    to_ = end_;
}

MoveTo* MoveTo::do_clone() const { return new MoveTo(duration_, end_); }

}  // namespace engine
