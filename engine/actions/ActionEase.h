#pragma once
#include <functional>

#include "engine/actions/Action.h"

namespace engine {

// Runs an inner action over the same duration with its progress reshaped by a curve: one of
// EaseCurves.h, or any map of the progress whose values between the ends may leave 0..1. The ends
// are kept exact whatever the curve gives there, so the inner action ends where it would without
// easing.
//
//   node->run_action(ActionEase::create(MoveTo::create(0.4, p), ease_curve::sine_in).get());
//   ActionEase::create(scale, [](double t) { return ease_curve::elastic_out(t, 0.3); });
class ActionEase : public FiniteTimeAction {
public:
    using Curve = std::function<double(double)>;

    static Ptr<ActionEase> create(Ptr<FiniteTimeAction> inner, Curve curve) {
        return make<ActionEase>(std::move(inner), std::move(curve));
    }
    // A null inner action or curve is refused (std::invalid_argument).
    ActionEase(Ptr<FiniteTimeAction> inner, Curve curve);
    void start_with_target(Node* target) override;
    void stop() override;
    void update(double t) override;
    double ease(double t) const { return curve_(t); }
    const Ptr<FiniteTimeAction>& inner() const { return inner_; }
    Ptr<ActionEase> clone() const { return Ptr<ActionEase>::adopt(do_clone()); }

protected:
    ActionEase* do_clone() const override;

private:
    Ptr<FiniteTimeAction> inner_;
    Curve curve_;
};

}  // namespace engine
