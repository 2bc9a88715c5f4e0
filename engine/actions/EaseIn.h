#pragma once
#include "engine/actions/ActionEase.h"

namespace engine {

// Starts slow: t to the power of the rate.
class EaseIn : public ActionEase {
public:
    static Ptr<EaseIn> create(Ptr<FiniteTimeAction> inner, double rate) {
        return make<EaseIn>(std::move(inner), rate);
    }
    explicit EaseIn(Ptr<FiniteTimeAction> inner, double rate);
    double ease(double t) const override;
    double rate() const { return rate_; }
    Ptr<EaseIn> clone() const { return Ptr<EaseIn>::adopt(do_clone()); }

protected:
    EaseIn* do_clone() const override;

private:
    double rate_;
};

}  // namespace engine
