/*
 * Its ease() follows exponential_in, doubling every tenth of the way: 0.25 at t = 0.8, 0.5 at 0.9.
 */
#include "engine/actions/EaseExponentialIn.h"

#include "engine/actions/EaseCurves.h"

namespace engine {

EaseExponentialIn::EaseExponentialIn(Ptr<FiniteTimeAction> inner)
    : ActionEase(std::move(inner)) {}

double EaseExponentialIn::ease(double t) const { return ease_curve::exponential_in(t); }

EaseExponentialIn* EaseExponentialIn::do_clone() const { return new EaseExponentialIn(inner_->clone()); }

}  // namespace engine
