/*
 * Runs several actions side by side on one target, turning the shared time into each action's own
 * fraction. ended_ records which ones have finished, so that they are neither updated nor stopped
 * again.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
// Runs before the list is moved into actions_; an empty list gives 0.
double longest(const std::vector<Ptr<FiniteTimeAction>>& actions) {
    double d = 0;
    for (auto& a : actions) {
        if (!a) throw std::invalid_argument("Spawn: null action");
        d = std::max(d, a->duration());
    }
    return d;
}
}  // namespace

Spawn::Spawn(std::vector<Ptr<FiniteTimeAction>> actions)
    : FiniteTimeAction(longest(actions)), actions_(std::move(actions)), ended_(actions_.size(), false) {}

void Spawn::start_with_target(Node* target) {
    FiniteTimeAction::start_with_target(target);
    std::fill(ended_.begin(), ended_.end(), false);
    for (auto& a : actions_) a->start_with_target(target);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (!ended_[i]) actions_[i]->stop();
    std::fill(ended_.begin(), ended_.end(), true);
    FiniteTimeAction::stop();
}

void Spawn::update(double t) {
    const double at = t * duration_;
    for (std::size_t i = 0; i < actions_.size() && target_; ++i) {
        if (ended_[i]) continue;
        FiniteTimeAction& a = *actions_[i];
        const double d = a.duration();
        // With durations 1 and 4, t = 0.5 is second 2: the first ends and the second gets 0.5.
        // Actions as long as the whole wait for t to be exactly 1, so an overshooting easing can
        // still carry them past their end.
        bool ended = t == 1 || (d < duration_ && at + kTimeEpsilon >= d);
        if (!ended) {
            if (d > 0) a.update(at / d);
            continue;
        }
        ended_[i] = true;
        a.update(1);
        if (target_) a.stop();
    }
}

Spawn* Spawn::do_clone() const {
    std::vector<Ptr<FiniteTimeAction>> copies;
    for (auto& a : actions_) copies.push_back(a->clone());
    return new Spawn(std::move(copies));
}

}  // namespace engine
