/*
 * Its ease() follows back_in_out, below 0 early and above 1 late; a clone also clones the inner
 * action.
 */
#include "engine/actions/EaseBackInOut.h"

#include "engine/actions/EaseCurves.h"

namespace engine {

EaseBackInOut::EaseBackInOut(Ptr<FiniteTimeAction> inner)
    : ActionEase(std::move(inner)) {}

double EaseBackInOut::ease(double t) const { return ease_curve::back_in_out(t); }

EaseBackInOut* EaseBackInOut::do_clone() const { return new EaseBackInOut(inner_->clone()); }

}  // namespace engine
