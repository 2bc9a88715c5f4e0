#pragma once
#include "engine/actions/ActionEase.h"

namespace engine {

// Pulls back below the start before it goes.
class EaseBackIn : public ActionEase {
public:
    static Ptr<EaseBackIn> create(Ptr<FiniteTimeAction> inner) {
        return make<EaseBackIn>(std::move(inner));
    }
    explicit EaseBackIn(Ptr<FiniteTimeAction> inner);
    double ease(double t) const override;
    Ptr<EaseBackIn> clone() const { return Ptr<EaseBackIn>::adopt(do_clone()); }

protected:
    EaseBackIn* do_clone() const override;
};

}  // namespace engine
