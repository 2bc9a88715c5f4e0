/*
 * Its ease() follows elastic_in with the stored period, swinging wider towards the end; clones
 * keep the period and copy the inner action.
 */
#include "engine/actions/EaseElasticIn.h"

#include "engine/actions/EaseCurves.h"

namespace engine {

EaseElasticIn::EaseElasticIn(Ptr<FiniteTimeAction> inner, double period)
    : ActionEase(std::move(inner)), period_(period) {}

double EaseElasticIn::ease(double t) const { return ease_curve::elastic_in(t, period_); }

EaseElasticIn* EaseElasticIn::do_clone() const { return new EaseElasticIn(inner_->clone(), period_); }

}  // namespace engine
