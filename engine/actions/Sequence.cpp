#include "engine/actions/Sequence.h"

#include <stdexcept>

namespace engine {

namespace {
double total_duration(const std::vector<Ptr<FiniteTimeAction>>& actions) {
    double sum = 0;
    for (auto& a : actions) {
        if (!a) throw std::invalid_argument("Sequence: null action");
        sum += a->duration();
    }
    return sum;
}
}  // namespace

Sequence::Sequence(std::vector<Ptr<FiniteTimeAction>> actions)
    : FiniteTimeAction(total_duration(actions)), actions_(std::move(actions)) {
    double at = 0;
    for (auto& a : actions_) {
        begins_.push_back(at);
        at += a->duration();
    }
}

void Sequence::start_with_target(Node* target) {
    FiniteTimeAction::start_with_target(target);
    current_ = 0;
    current_started_ = false;
}

void Sequence::stop() {
    if (current_started_ && current_ < actions_.size()) actions_[current_]->stop();
    current_started_ = false;
    FiniteTimeAction::stop();
}

void Sequence::update(double t) {
    const double at = t * duration_;
    while (target_ && current_ < actions_.size()) {
        FiniteTimeAction& a = *actions_[current_];
        if (!current_started_) {
            a.start_with_target(target_);
            current_started_ = true;
        }
        const double begin = begins_[current_], d = a.duration();
        // The last action ends with the sequence (t is exactly 1 then), so an easing that
        // overshoots carries it past its end and back.
        bool last = current_ + 1 == actions_.size();
        bool ended = last ? t == 1 : at + kTimeEpsilon >= begin + d;
        if (!ended) {
            if (d > 0) a.update((at - begin) / d);
            return;
        }
        a.update(1);
        // An action that removed the target with cleanup has stopped this sequence.
        if (!target_) return;
        a.stop();
        ++current_;
        current_started_ = false;
    }
}

Sequence* Sequence::do_clone() const {
    std::vector<Ptr<FiniteTimeAction>> copies;
    for (auto& a : actions_) copies.push_back(a->clone());
    return new Sequence(std::move(copies));
}

}  // namespace engine
