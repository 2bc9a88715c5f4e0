/*
 * Forwards the eased time of a wrapped action to the sine-in curve.
 */
#include "engine/actions/EaseSineIn.h"

#include "engine/actions/EaseCurves.h"

namespace engine {

EaseSineIn::EaseSineIn(Ptr<FiniteTimeAction> inner)
    : ActionEase(std::move(inner)) {}

double EaseSineIn::ease(double t) const { return ease_curve::sine_in(t); }

// The copy owns a separate inner action.
EaseSineIn* EaseSineIn::do_clone() const { return new EaseSineIn(inner_->clone()); }

}  // namespace engine
