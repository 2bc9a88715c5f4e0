#pragma once
#include "engine/actions/ActionEase.h"

namespace engine {

// Springs up from the start; period in units of the duration.
class EaseElasticIn : public ActionEase {
public:
    static Ptr<EaseElasticIn> create(Ptr<FiniteTimeAction> inner, double period = 0.3) {
        return make<EaseElasticIn>(std::move(inner), period);
    }
    explicit EaseElasticIn(Ptr<FiniteTimeAction> inner, double period = 0.3);
    double ease(double t) const override;
    double period() const { return period_; }
    Ptr<EaseElasticIn> clone() const { return Ptr<EaseElasticIn>::adopt(do_clone()); }

protected:
    EaseElasticIn* do_clone() const override;

private:
    double period_;
};

}  // namespace engine
