#pragma once
#include "engine/actions/Action.h"

namespace engine {

// Runs an inner action over the same duration with its progress reshaped by a curve.
class ActionEase : public FiniteTimeAction {
public:
    explicit ActionEase(Ptr<FiniteTimeAction> inner);
    void start_with_target(Node* target) override;
    void stop() override;
    void update(double t) override;
    // The curve; values between the ends may leave 0..1. The ends are kept exact whatever it
    // gives there, so the inner action ends where it would without easing.
    virtual double ease(double t) const = 0;
    const Ptr<FiniteTimeAction>& inner() const { return inner_; }
    Ptr<ActionEase> clone() const { return Ptr<ActionEase>::adopt(do_clone()); }

protected:
    ActionEase* do_clone() const override = 0;

    Ptr<FiniteTimeAction> inner_;
};

}  // namespace engine
