#include "engine/actions/Action.h"

namespace engine {

void FiniteTimeAction::start_with_target(Node* target) {
    Action::start_with_target(target);
    elapsed_ = 0;
    done_ = false;
}

void FiniteTimeAction::step(double dt) {
    elapsed_ += dt;
    bool last = elapsed_ + kTimeEpsilon >= duration_;
    update(last ? 1.0 : elapsed_ / duration_);
    // Set after the update: one that threw runs its end again on the next step.
    done_ = last;
}

}  // namespace engine
