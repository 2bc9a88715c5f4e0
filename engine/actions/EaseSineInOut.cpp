/*
 * Forwards the eased time of a wrapped action to the two-ended sine curve.
 */
#include "engine/actions/EaseSineInOut.h"

#include "engine/actions/EaseCurves.h"

namespace engine {

EaseSineInOut::EaseSineInOut(Ptr<FiniteTimeAction> inner)
    : ActionEase(std::move(inner)) {}

double EaseSineInOut::ease(double t) const { return ease_curve::sine_in_out(t); }

// The inner action is copied as well.
EaseSineInOut* EaseSineInOut::do_clone() const { return new EaseSineInOut(inner_->clone()); }

}  // namespace engine
