#pragma once
#include "engine/actions/ActionEase.h"

namespace engine {

// Bounces into the end, like a dropped ball.
class EaseBounceOut : public ActionEase {
public:
    static Ptr<EaseBounceOut> create(Ptr<FiniteTimeAction> inner) {
        return make<EaseBounceOut>(std::move(inner));
    }
    explicit EaseBounceOut(Ptr<FiniteTimeAction> inner);
    double ease(double t) const override;
    Ptr<EaseBounceOut> clone() const { return Ptr<EaseBounceOut>::adopt(do_clone()); }

protected:
    EaseBounceOut* do_clone() const override;
};

}  // namespace engine
