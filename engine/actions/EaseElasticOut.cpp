/*
 * Its ease() follows elastic_out with the stored period, its swings around 1 fading with time;
 * clones carry over period and inner copy.
 */
#include "engine/actions/EaseElasticOut.h"

#include "engine/actions/EaseCurves.h"

namespace engine {

EaseElasticOut::EaseElasticOut(Ptr<FiniteTimeAction> inner, double period)
    : ActionEase(std::move(inner)), period_(period) {}

double EaseElasticOut::ease(double t) const { return ease_curve::elastic_out(t, period_); }

EaseElasticOut* EaseElasticOut::do_clone() const { return new EaseElasticOut(inner_->clone(), period_); }

}  // namespace engine
