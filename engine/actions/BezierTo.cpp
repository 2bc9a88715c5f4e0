/*
 * Runs the base start first, since it writes all four points, then replaces three with absolute
 * ones.
 */
#include "engine/actions/BezierTo.h"

namespace engine {

void BezierTo::start_with_target(Node* target) {
    BezierBy::start_with_target(target);
    p1_ = config_.control_1;
    p2_ = config_.control_2;
    p3_ = config_.end_position;
}

BezierTo* BezierTo::do_clone() const { return new BezierTo(duration_, config_); }

}  // namespace engine
