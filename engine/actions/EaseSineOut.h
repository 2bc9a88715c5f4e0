/*
 * Declares an easing wrapper that leaves everything but the curve and the copying to its base
 * class.
 */
#pragma once
#include "engine/actions/ActionEase.h"

namespace engine {

// Quarter-sine end.
class EaseSineOut : public ActionEase {
public:
    static Ptr<EaseSineOut> create(Ptr<FiniteTimeAction> inner) {
        return make<EaseSineOut>(std::move(inner));
    }
    explicit EaseSineOut(Ptr<FiniteTimeAction> inner);
    double ease(double t) const override;
    Ptr<EaseSineOut> clone() const { return Ptr<EaseSineOut>::adopt(do_clone()); }

protected:
    // Must build this exact type, or clone() would lose the curve.
    EaseSineOut* do_clone() const override;
};

}  // namespace engine
