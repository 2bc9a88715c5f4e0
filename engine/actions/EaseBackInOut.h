#pragma once
#include "engine/actions/ActionEase.h"

namespace engine {

// Pulls back at the start and overshoots at the end.
class EaseBackInOut : public ActionEase {
public:
    static Ptr<EaseBackInOut> create(Ptr<FiniteTimeAction> inner) {
        return make<EaseBackInOut>(std::move(inner));
    }
    explicit EaseBackInOut(Ptr<FiniteTimeAction> inner);
    double ease(double t) const override;
    Ptr<EaseBackInOut> clone() const { return Ptr<EaseBackInOut>::adopt(do_clone()); }

protected:
    EaseBackInOut* do_clone() const override;
};

}  // namespace engine
