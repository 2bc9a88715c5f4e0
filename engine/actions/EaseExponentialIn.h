/*
 * Wraps a finite action so that its time runs through the curve in ease(), while the base class
 * holds the wrapped action.
 */
#pragma once
#include "engine/actions/ActionEase.h"

namespace engine {

// Exponential start.
class EaseExponentialIn : public ActionEase {
public:
    static Ptr<EaseExponentialIn> create(Ptr<FiniteTimeAction> inner) {
        return make<EaseExponentialIn>(std::move(inner));
    }
    explicit EaseExponentialIn(Ptr<FiniteTimeAction> inner);
    double ease(double t) const override;
    // The covariant return type of do_clone() keeps the copy's exact type without a cast.
    Ptr<EaseExponentialIn> clone() const { return Ptr<EaseExponentialIn>::adopt(do_clone()); }

protected:
    EaseExponentialIn* do_clone() const override;
};

}  // namespace engine
