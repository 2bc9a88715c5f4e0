/*
 * Its ease() follows bounce_in_out, passing through 0.5 at the middle; a clone gets an inner copy
 * of its own.
 */
#include "engine/actions/EaseBounceInOut.h"

#include "engine/actions/EaseCurves.h"

namespace engine {

EaseBounceInOut::EaseBounceInOut(Ptr<FiniteTimeAction> inner)
    : ActionEase(std::move(inner)) {}

double EaseBounceInOut::ease(double t) const { return ease_curve::bounce_in_out(t); }

EaseBounceInOut* EaseBounceInOut::do_clone() const { return new EaseBounceInOut(inner_->clone()); }

}  // namespace engine
