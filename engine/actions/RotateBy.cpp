/*
 * Turns a node by a fixed angle from its rotation at the start.
 */
#include "engine/actions/RotateBy.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

void RotateBy::start_with_target(Node* target) {
    FiniteTimeAction::start_with_target(target);
    from_ = target->rotation();
}

void RotateBy::update(double t) {
    // The sum is not wrapped: 350 plus 20 runs on to 370.
    if (target_) target_->set_rotation(std::lerp(from_, from_ + delta_, t));
}

RotateBy* RotateBy::do_clone() const { return new RotateBy(duration_, delta_); }

}  // namespace engine
