/*
 * Declares an easing wrapper with no fields of its own, so a copy needs only the wrapped action.
 */
#pragma once
#include "engine/actions/ActionEase.h"

namespace engine {

// Quarter-cosine start.
class EaseSineIn : public ActionEase {
public:
    static Ptr<EaseSineIn> create(Ptr<FiniteTimeAction> inner) {
        return make<EaseSineIn>(std::move(inner));
    }
    explicit EaseSineIn(Ptr<FiniteTimeAction> inner);
    double ease(double t) const override;
    Ptr<EaseSineIn> clone() const { return Ptr<EaseSineIn>::adopt(do_clone()); }

protected:
    // Narrows the return type so that clone() needs no cast.
    EaseSineIn* do_clone() const override;
};

}  // namespace engine
