/*
 * Supplies the two-ended exponential curve for a wrapped action by handing the work to ease_curve.
 */
#include "engine/actions/EaseExponentialInOut.h"

#include "engine/actions/EaseCurves.h"

namespace engine {

EaseExponentialInOut::EaseExponentialInOut(Ptr<FiniteTimeAction> inner)
    : ActionEase(std::move(inner)) {}

double EaseExponentialInOut::ease(double t) const { return ease_curve::exponential_in_out(t); }

// Cloning inner_ gives the copy its own action to run.
EaseExponentialInOut* EaseExponentialInOut::do_clone() const { return new EaseExponentialInOut(inner_->clone()); }

}  // namespace engine
