/*
 * Fades a node by interpolating from the opacity read at the start.
 */
#include "engine/actions/FadeTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

void FadeTo::start_with_target(Node* target) {
    FiniteTimeAction::start_with_target(target);
    from_ = target->opacity();
}

void FadeTo::update(double t) {
    // Rounds to the nearest integer rather than cutting off: 255 to 0 at t = 0.5 gives 127.5, set
    // as 128.
    if (target_) target_->set_opacity(static_cast<int>(std::lround(std::lerp(double(from_), double(to_), t))));
}

FadeTo* FadeTo::do_clone() const { return new FadeTo(duration_, to_); }

}  // namespace engine
