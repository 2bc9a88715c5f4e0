/*
 * Supplies the exponential-out curve for a wrapped action by forwarding to ease_curve.
 */
#include "engine/actions/EaseExponentialOut.h"

#include "engine/actions/EaseCurves.h"

namespace engine {

EaseExponentialOut::EaseExponentialOut(Ptr<FiniteTimeAction> inner)
    : ActionEase(std::move(inner)) {}

double EaseExponentialOut::ease(double t) const { return ease_curve::exponential_out(t); }

// The wrapped action is cloned too, not shared.
EaseExponentialOut* EaseExponentialOut::do_clone() const { return new EaseExponentialOut(inner_->clone()); }

}  // namespace engine
