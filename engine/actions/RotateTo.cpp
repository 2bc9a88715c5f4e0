/*
 * Turns a node along the shorter arc.
 */
#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

void RotateTo::start_with_target(Node* target) {
    FiniteTimeAction::start_with_target(target);
    double diff = std::fmod(to_ - target->rotation(), 360.0);
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    // Shifts the start by whole turns instead of the end. From 10 to 350, diff goes from 340 to
    // -20, so the turn runs from 370 down to 350.
    from_ = to_ - diff;
}

void RotateTo::update(double t) {
    if (target_) target_->set_rotation(std::lerp(from_, to_, t));
}

RotateTo* RotateTo::do_clone() const { return new RotateTo(duration_, to_); }

}  // namespace engine
