#pragma once
#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the target in to full opacity from its opacity at the start.
class FadeIn : public FadeTo {
public:
    static Ptr<FadeIn> create(double duration) { return make<FadeIn>(duration); }
    explicit FadeIn(double duration) : FadeTo(duration, 255) {}
    Ptr<FadeIn> clone() const { return Ptr<FadeIn>::adopt(do_clone()); }

protected:
    FadeIn* do_clone() const override;
};

}  // namespace engine
