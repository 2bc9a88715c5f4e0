/*
 * Declares an easing wrapper whose only own behaviour is its curve and its copying; the wrapped
 * action lives in the base class.
 */
#pragma once
#include "engine/actions/ActionEase.h"

namespace engine {

// Exponential at both ends.
class EaseExponentialInOut : public ActionEase {
public:
    static Ptr<EaseExponentialInOut> create(Ptr<FiniteTimeAction> inner) {
        return make<EaseExponentialInOut>(std::move(inner));
    }
    explicit EaseExponentialInOut(Ptr<FiniteTimeAction> inner);
    double ease(double t) const override;
    // adopt() takes over the raw object that do_clone() allocates with new.
    Ptr<EaseExponentialInOut> clone() const { return Ptr<EaseExponentialInOut>::adopt(do_clone()); }

protected:
    EaseExponentialInOut* do_clone() const override;
};

}  // namespace engine
