/*
 * Declares an easing action that takes over an inner action and reports its own curve.
 */
#pragma once
#include "engine/actions/ActionEase.h"

namespace engine {

// Bounces off the start.
class EaseBounceIn : public ActionEase {
public:
    static Ptr<EaseBounceIn> create(Ptr<FiniteTimeAction> inner) {
        return make<EaseBounceIn>(std::move(inner));
    }
    explicit EaseBounceIn(Ptr<FiniteTimeAction> inner);
    double ease(double t) const override;
    Ptr<EaseBounceIn> clone() const { return Ptr<EaseBounceIn>::adopt(do_clone()); }

protected:
    // The derived return type lets clone() adopt the result without a cast.
    EaseBounceIn* do_clone() const override;
};

}  // namespace engine
