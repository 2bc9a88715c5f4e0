/*
 * Interpolates both scale axes separately between start and end values.
 */
#include "engine/actions/ScaleTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

ScaleTo::ScaleTo(double duration, double sx, double sy) : FiniteTimeAction(duration), sx_(sx), sy_(sy) {}

void ScaleTo::start_with_target(Node* target) {
    FiniteTimeAction::start_with_target(target);
    from_x_ = target->scale_x();
    from_y_ = target->scale_y();
    // The end values are copies, so ScaleBy can replace them after this call without changing the
    // given factors.
    to_x_ = sx_;
    to_y_ = sy_;
}

void ScaleTo::update(double t) {
    if (!target_) return;
    target_->set_scale_x(std::lerp(from_x_, to_x_, t));
    target_->set_scale_y(std::lerp(from_y_, to_y_, t));
}

// Passes the given factors, not the values of a run under way.
ScaleTo* ScaleTo::do_clone() const { return new ScaleTo(duration_, sx_, sy_); }

}  // namespace engine
