/*
 * Its ease() follows back_out, above 1 from about t = 0.37; clones never share an inner action.
 */
#include "engine/actions/EaseBackOut.h"

#include "engine/actions/EaseCurves.h"

namespace engine {

EaseBackOut::EaseBackOut(Ptr<FiniteTimeAction> inner)
    : ActionEase(std::move(inner)) {}

double EaseBackOut::ease(double t) const { return ease_curve::back_out(t); }

EaseBackOut* EaseBackOut::do_clone() const { return new EaseBackOut(inner_->clone()); }

}  // namespace engine
