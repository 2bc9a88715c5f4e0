/*
 * Maps one time span onto several rounds of the same inner action, with count_ marking the current
 * round.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
double repeated(const Ptr<FiniteTimeAction>& inner, int times) {
    // Checked here because the base constructor needs the duration before the body runs.
    if (!inner) throw std::invalid_argument("Repeat: null action");
    return inner->duration() * std::max(times, 0);
}
}  // namespace

Repeat::Repeat(Ptr<FiniteTimeAction> inner, int times)
    : FiniteTimeAction(repeated(inner, times)), inner_(std::move(inner)), times_(std::max(times, 0)) {}

void Repeat::start_with_target(Node* target) {
    FiniteTimeAction::start_with_target(target);
    count_ = 0;
    if (times_ > 0) inner_->start_with_target(target);
}

void Repeat::stop() {
    // After the last round the inner action is already stopped, so it is not stopped twice.
    if (count_ < times_) inner_->stop();
    count_ = times_;
    FiniteTimeAction::stop();
}

void Repeat::update(double t) {
    const double d = inner_->duration(), at = t * duration_;
    while (target_ && count_ < times_) {
        bool last = count_ + 1 == times_;
        // With three rounds of 2 seconds, t = 0.5 is second 3: round one ends and the next gets
        // 0.5. The last round waits for t to be exactly 1, so an overshooting easing can pass its
        // end and return.
        bool ended = last ? t == 1 : at + kTimeEpsilon >= (count_ + 1) * d;
        if (!ended) {
            if (d > 0) inner_->update((at - count_ * d) / d);
            return;
        }
        inner_->update(1);
        if (!target_) return;
        inner_->stop();
        if (++count_ < times_) inner_->start_with_target(target_);
    }
}

Repeat* Repeat::do_clone() const { return new Repeat(inner_->clone(), times_); }

}  // namespace engine
