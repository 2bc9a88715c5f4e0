/*
 * Declares an easing action that holds an inner action and bounces in both halves.
 */
#pragma once
#include "engine/actions/ActionEase.h"

namespace engine {

// Bounces at both ends.
class EaseBounceInOut : public ActionEase {
public:
    static Ptr<EaseBounceInOut> create(Ptr<FiniteTimeAction> inner) {
        return make<EaseBounceInOut>(std::move(inner));
    }
    explicit EaseBounceInOut(Ptr<FiniteTimeAction> inner);
    double ease(double t) const override;
    // Not virtual: called through a base type, it yields the same kind of object under a base Ptr.
    Ptr<EaseBounceInOut> clone() const { return Ptr<EaseBounceInOut>::adopt(do_clone()); }

protected:
    EaseBounceInOut* do_clone() const override;
};

}  // namespace engine
