#pragma once
#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the target out to full transparency from its opacity at the start.
class FadeOut : public FadeTo {
public:
    static Ptr<FadeOut> create(double duration) { return make<FadeOut>(duration); }
    explicit FadeOut(double duration) : FadeTo(duration, 0) {}
    Ptr<FadeOut> clone() const { return Ptr<FadeOut>::adopt(do_clone()); }

protected:
    FadeOut* do_clone() const override;
};

}  // namespace engine
