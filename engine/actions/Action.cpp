#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void FiniteTimeAction::start_with_target(Node* target) {
    Action::start_with_target(target);
    elapsed_ = 0;
    first_tick_ = true;
}

void FiniteTimeAction::step(double dt) {
    if (first_tick_) {
        first_tick_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    double t = duration_ <= 0 ? 1.0 : std::clamp(elapsed_ / duration_, 0.0, 1.0);
    if (duration_ <= 0) elapsed_ = duration_;
    update(t);
}

}  // namespace engine
