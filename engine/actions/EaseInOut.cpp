/*
 * Eases a wrapped action at both ends, passing the stored rate to the curve on each call.
 */
#include "engine/actions/EaseInOut.h"

#include "engine/actions/EaseCurves.h"

namespace engine {

EaseInOut::EaseInOut(Ptr<FiniteTimeAction> inner, double rate)
    : ActionEase(std::move(inner)), rate_(rate) {}

double EaseInOut::ease(double t) const { return ease_curve::rate_in_out(t, rate_); }

// Both constructor arguments must be carried over here.
EaseInOut* EaseInOut::do_clone() const { return new EaseInOut(inner_->clone(), rate_); }

}  // namespace engine
