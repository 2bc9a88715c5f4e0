/*
 * Its ease() follows elastic_in_out with the stored period, swinging widest around the middle; a
 * clone takes the period and an inner copy.
 */
#include "engine/actions/EaseElasticInOut.h"

#include "engine/actions/EaseCurves.h"

namespace engine {

EaseElasticInOut::EaseElasticInOut(Ptr<FiniteTimeAction> inner, double period)
    : ActionEase(std::move(inner)), period_(period) {}

double EaseElasticInOut::ease(double t) const { return ease_curve::elastic_in_out(t, period_); }

EaseElasticInOut* EaseElasticInOut::do_clone() const { return new EaseElasticInOut(inner_->clone(), period_); }

}  // namespace engine
