/*
 * Forwards the eased time of a wrapped action to the sine-out curve.
 */
#include "engine/actions/EaseSineOut.h"

#include "engine/actions/EaseCurves.h"

namespace engine {

EaseSineOut::EaseSineOut(Ptr<FiniteTimeAction> inner)
    : ActionEase(std::move(inner)) {}

double EaseSineOut::ease(double t) const { return ease_curve::sine_out(t); }

// The copy owns a separate inner action.
EaseSineOut* EaseSineOut::do_clone() const { return new EaseSineOut(inner_->clone()); }

}  // namespace engine
