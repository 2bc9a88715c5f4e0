/*
 * Its ease() follows back_in, negative until about t = 0.63; copies get their own inner action.
 */
#include "engine/actions/EaseBackIn.h"

#include "engine/actions/EaseCurves.h"

namespace engine {

EaseBackIn::EaseBackIn(Ptr<FiniteTimeAction> inner)
    : ActionEase(std::move(inner)) {}

double EaseBackIn::ease(double t) const { return ease_curve::back_in(t); }

EaseBackIn* EaseBackIn::do_clone() const { return new EaseBackIn(inner_->clone()); }

}  // namespace engine
