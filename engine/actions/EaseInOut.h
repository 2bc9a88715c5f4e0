/*
 * Declares an easing wrapper that stores one rate, which ease() reads and do_clone() passes on.
 */
#pragma once
#include "engine/actions/ActionEase.h"

namespace engine {

// Slow at both ends, by the rate.
class EaseInOut : public ActionEase {
public:
    static Ptr<EaseInOut> create(Ptr<FiniteTimeAction> inner, double rate) {
        return make<EaseInOut>(std::move(inner), rate);
    }
    explicit EaseInOut(Ptr<FiniteTimeAction> inner, double rate);
    double ease(double t) const override;
    double rate() const { return rate_; }
    Ptr<EaseInOut> clone() const { return Ptr<EaseInOut>::adopt(do_clone()); }

protected:
    EaseInOut* do_clone() const override;

private:
    // Set once by the constructor and not changed afterwards, so the curve keeps its shape for the
    // object's life.
    double rate_;
};

}  // namespace engine
