/*
 * Moves a node along a line while keeping moves made by others.
 */
#include "engine/actions/MoveBy.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

MoveBy::MoveBy(double duration, const Vec2& delta) : FiniteTimeAction(duration), delta_(delta) {}

void MoveBy::start_with_target(Node* target) {
    FiniteTimeAction::start_with_target(target);
    from_ = previous_ = target->position();
    to_ = from_ + delta_;
    drift_ = Vec2();
}

void MoveBy::update(double t) {
    if (!target_) return;
    // Whatever differs from the last position set here came from elsewhere. If another action
    // added 3 to x, drift_ grows by 3 and stays in later positions.
    drift_ += target_->position() - previous_;
    previous_ = Vec2(std::lerp(from_.x, to_.x, t), std::lerp(from_.y, to_.y, t)) + drift_;
    target_->set_position(previous_);
}

MoveBy* MoveBy::do_clone() const { return new MoveBy(duration_, delta_); }

}  // namespace engine
