/*
 * Declares an easing wrapper that adds a curve to the base class and keeps no state of its own.
 */
#pragma once
#include "engine/actions/ActionEase.h"

namespace engine {

// Exponential end.
class EaseExponentialOut : public ActionEase {
public:
    static Ptr<EaseExponentialOut> create(Ptr<FiniteTimeAction> inner) {
        // Moving the pointer hands the caller's reference on to the constructor.
        return make<EaseExponentialOut>(std::move(inner));
    }
    explicit EaseExponentialOut(Ptr<FiniteTimeAction> inner);
    double ease(double t) const override;
    Ptr<EaseExponentialOut> clone() const { return Ptr<EaseExponentialOut>::adopt(do_clone()); }

protected:
    EaseExponentialOut* do_clone() const override;
};

}  // namespace engine
