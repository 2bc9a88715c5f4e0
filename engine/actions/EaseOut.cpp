/*
 * Eases the end of a wrapped action with a curve shaped by rate_.
 */
#include "engine/actions/EaseOut.h"

#include "engine/actions/EaseCurves.h"

namespace engine {

EaseOut::EaseOut(Ptr<FiniteTimeAction> inner, double rate)
    : ActionEase(std::move(inner)), rate_(rate) {}

double EaseOut::ease(double t) const { return ease_curve::rate_out(t, rate_); }

// Cloning inner_ keeps the two runs apart.
EaseOut* EaseOut::do_clone() const { return new EaseOut(inner_->clone(), rate_); }

}  // namespace engine
