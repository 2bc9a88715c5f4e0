/*
 * Declares an easing wrapper that differs from its siblings only in the curve that ease() picks.
 */
#pragma once
#include "engine/actions/ActionEase.h"

namespace engine {

// Half-cosine at both ends.
class EaseSineInOut : public ActionEase {
public:
    static Ptr<EaseSineInOut> create(Ptr<FiniteTimeAction> inner) {
        return make<EaseSineInOut>(std::move(inner));
    }
    explicit EaseSineInOut(Ptr<FiniteTimeAction> inner);
    double ease(double t) const override;
    // The raw pointer from do_clone() goes straight into a Ptr, which then owns it.
    Ptr<EaseSineInOut> clone() const { return Ptr<EaseSineInOut>::adopt(do_clone()); }

protected:
    EaseSineInOut* do_clone() const override;
};

}  // namespace engine
