/*
 * Its ease() follows bounce_out, which touches 1 several times before the end; cloning copies the
 * inner action too.
 */
#include "engine/actions/EaseBounceOut.h"

#include "engine/actions/EaseCurves.h"

namespace engine {

EaseBounceOut::EaseBounceOut(Ptr<FiniteTimeAction> inner)
    : ActionEase(std::move(inner)) {}

double EaseBounceOut::ease(double t) const { return ease_curve::bounce_out(t); }

EaseBounceOut* EaseBounceOut::do_clone() const { return new EaseBounceOut(inner_->clone()); }

}  // namespace engine
