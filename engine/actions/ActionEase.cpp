/*
 * Forwards start, stop and progress to a wrapped action, putting a stored curve between its own
 * update and the inner one.
 */
#include "engine/actions/ActionEase.h"

#include <stdexcept>

namespace engine {

namespace {
// Called for the base class, which is initialised first: inner is still unmoved, and a null is
// refused before its duration is read.
double duration_of(const Ptr<FiniteTimeAction>& inner) {
    if (!inner) throw std::invalid_argument("ActionEase: null inner action");
    return inner->duration();
}
}  // namespace

ActionEase::ActionEase(Ptr<FiniteTimeAction> inner, Curve curve)
    : FiniteTimeAction(duration_of(inner)), inner_(std::move(inner)), curve_(std::move(curve)) {
    if (!curve_) throw std::invalid_argument("ActionEase: no curve; pass one of ease_curve");
}

void ActionEase::start_with_target(Node* target) {
    FiniteTimeAction::start_with_target(target);
    inner_->start_with_target(target);
}

void ActionEase::update(double t) { inner_->update(t == 0 || t == 1 ? t : ease(t)); }

void ActionEase::stop() {
    inner_->stop();
    FiniteTimeAction::stop();
}

ActionEase* ActionEase::do_clone() const { return new ActionEase(inner_->clone(), curve_); }

}  // namespace engine
