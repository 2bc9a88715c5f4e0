#include "engine/actions/RepeatForever.h"

#include <stdexcept>

namespace engine {

RepeatForever::RepeatForever(Ptr<FiniteTimeAction> inner) : inner_(std::move(inner)) {
    if (!inner_) throw std::invalid_argument("RepeatForever: null action");
}

void RepeatForever::start_with_target(Node* target) {
    Action::start_with_target(target);
    inner_->start_with_target(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(double dt) {
    if (!target_) return;
    inner_->step(dt);
    // Time past the end of a round goes into the next one, so the period holds at any frame
    // rate; an action of no duration runs once a frame.
    while (target_ && inner_->is_done()) {
        double over = inner_->elapsed() - inner_->duration();
        inner_->stop();
        inner_->start_with_target(target_);
        if (inner_->duration() < FiniteTimeAction::kTimeEpsilon || over <= FiniteTimeAction::kTimeEpsilon) break;
        inner_->step(over);
    }
}

RepeatForever* RepeatForever::do_clone() const { return new RepeatForever(inner_->clone()); }

}  // namespace engine
