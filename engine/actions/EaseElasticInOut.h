/*
 * Declares an easing action that stores a wave period beside its inner action, with 0.3 as the
 * default.
 */
#pragma once
#include "engine/actions/ActionEase.h"

namespace engine {

// Springs at both ends; period in units of the duration.
class EaseElasticInOut : public ActionEase {
public:
    static Ptr<EaseElasticInOut> create(Ptr<FiniteTimeAction> inner, double period = 0.3) {
        return make<EaseElasticInOut>(std::move(inner), period);
    }
    explicit EaseElasticInOut(Ptr<FiniteTimeAction> inner, double period = 0.3);
    double ease(double t) const override;
    double period() const { return period_; }
    Ptr<EaseElasticInOut> clone() const { return Ptr<EaseElasticInOut>::adopt(do_clone()); }

protected:
    EaseElasticInOut* do_clone() const override;

private:
    // Divides the sine's argument in the curve, so it must not be 0; a smaller value gives faster
    // swings.
    double period_;
};

}  // namespace engine
