/*
 * Its ease() follows bounce_in, which stays within 0..1; a clone wraps a fresh copy of the inner
 * action.
 */
#include "engine/actions/EaseBounceIn.h"

#include "engine/actions/EaseCurves.h"

namespace engine {

EaseBounceIn::EaseBounceIn(Ptr<FiniteTimeAction> inner)
    : ActionEase(std::move(inner)) {}

double EaseBounceIn::ease(double t) const { return ease_curve::bounce_in(t); }

EaseBounceIn* EaseBounceIn::do_clone() const { return new EaseBounceIn(inner_->clone()); }

}  // namespace engine
