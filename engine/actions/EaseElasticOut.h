#pragma once
#include "engine/actions/ActionEase.h"

namespace engine {

// Springs past the end and settles; period in units of the duration.
class EaseElasticOut : public ActionEase {
public:
    static Ptr<EaseElasticOut> create(Ptr<FiniteTimeAction> inner, double period = 0.3) {
        return make<EaseElasticOut>(std::move(inner), period);
    }
    explicit EaseElasticOut(Ptr<FiniteTimeAction> inner, double period = 0.3);
    double ease(double t) const override;
    double period() const { return period_; }
    Ptr<EaseElasticOut> clone() const { return Ptr<EaseElasticOut>::adopt(do_clone()); }

protected:
    EaseElasticOut* do_clone() const override;

private:
    double period_;
};

}  // namespace engine
