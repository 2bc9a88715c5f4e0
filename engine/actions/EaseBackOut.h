/*
 * Declares an easing action around one inner action, created and cloned under its own type.
 */
#pragma once
#include "engine/actions/ActionEase.h"

namespace engine {

// Overshoots the end and settles back.
class EaseBackOut : public ActionEase {
public:
    static Ptr<EaseBackOut> create(Ptr<FiniteTimeAction> inner) {
        return make<EaseBackOut>(std::move(inner));
    }
    explicit EaseBackOut(Ptr<FiniteTimeAction> inner);
    double ease(double t) const override;
    // Hides the base clone(); adopt() takes over the reference do_clone() hands out.
    Ptr<EaseBackOut> clone() const { return Ptr<EaseBackOut>::adopt(do_clone()); }

protected:
    EaseBackOut* do_clone() const override;
};

}  // namespace engine
