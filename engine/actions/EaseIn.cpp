/*
 * Eases a wrapped action with a curve shaped by rate_.
 */
#include "engine/actions/EaseIn.h"

#include "engine/actions/EaseCurves.h"

namespace engine {

EaseIn::EaseIn(Ptr<FiniteTimeAction> inner, double rate)
    : ActionEase(std::move(inner)), rate_(rate) {}

double EaseIn::ease(double t) const { return ease_curve::rate_in(t, rate_); }

// The copy gets the same rate but its own inner action.
EaseIn* EaseIn::do_clone() const { return new EaseIn(inner_->clone(), rate_); }

}  // namespace engine
