/*
 * Places the target on a cubic curve fixed at the start, shifted by whatever else moved it
 * meanwhile.
 */
#include "engine/actions/BezierBy.h"

#include "engine/scene/Node.h"

namespace engine {

namespace {
double cubic(double a, double b, double c, double d, double t) {
    double u = 1 - t;
    return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
}
}  // namespace

void BezierBy::start_with_target(Node* target) {
    FiniteTimeAction::start_with_target(target);
    p0_ = previous_ = target->position();
    p1_ = p0_ + config_.control_1;
    p2_ = p0_ + config_.control_2;
    p3_ = p0_ + config_.end_position;
    drift_ = Vec2();
}

void BezierBy::update(double t) {
    if (!target_) return;
    // A gap between the target's position and the last one set here is another's move: left at x =
    // 10 and found at 13, the curve shifts by 3.
    drift_ += target_->position() - previous_;
    previous_ = Vec2(cubic(p0_.x, p1_.x, p2_.x, p3_.x, t), cubic(p0_.y, p1_.y, p2_.y, p3_.y, t)) + drift_;
    target_->set_position(previous_);
}

BezierBy* BezierBy::do_clone() const { return new BezierBy(duration_, config_); }

}  // namespace engine
