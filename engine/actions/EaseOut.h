#pragma once
#include "engine/actions/ActionEase.h"

namespace engine {

// Ends slow: t to the power of one over the rate.
class EaseOut : public ActionEase {
public:
    static Ptr<EaseOut> create(Ptr<FiniteTimeAction> inner, double rate) {
        return make<EaseOut>(std::move(inner), rate);
    }
    explicit EaseOut(Ptr<FiniteTimeAction> inner, double rate);
    double ease(double t) const override;
    double rate() const { return rate_; }
    Ptr<EaseOut> clone() const { return Ptr<EaseOut>::adopt(do_clone()); }

protected:
    EaseOut* do_clone() const override;

private:
    double rate_;
};

}  // namespace engine
