/*
 * Declares the opacity fade that FadeIn and FadeOut reuse with a fixed end value; to_ stays as
 * given, while from_ is read anew at each start.
 */
#pragma once
#include "engine/actions/Action.h"

namespace engine {

// Changes the target's opacity (0..255) to the given value.
class FadeTo : public FiniteTimeAction {
public:
    static Ptr<FadeTo> create(double duration, int opacity) { return make<FadeTo>(duration, opacity); }
    FadeTo(double duration, int opacity) : FiniteTimeAction(duration), to_(opacity) {}

    void start_with_target(Node* target) override;
    void update(double t) override;
    Ptr<FadeTo> clone() const { return Ptr<FadeTo>::adopt(do_clone()); }

protected:
    FadeTo* do_clone() const override;

    int to_;
    // Replaced in start_with_target() before a normal run uses it.
    int from_ = 255;
};

}  // namespace engine
