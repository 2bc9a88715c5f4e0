/*
 * Declares the scaling action that ScaleBy builds on. The constructor's factors are kept apart
 * from the start and end scales, which are set afresh at each start.
 */
#pragma once
#include "engine/actions/Action.h"

namespace engine {

// Scales the target to the given factors.
class ScaleTo : public FiniteTimeAction {
public:
    // One factor serves both axes.
    static Ptr<ScaleTo> create(double duration, double s) { return make<ScaleTo>(duration, s, s); }
    static Ptr<ScaleTo> create(double duration, double sx, double sy) { return make<ScaleTo>(duration, sx, sy); }
    ScaleTo(double duration, double sx, double sy);

    void start_with_target(Node* target) override;
    void update(double t) override;
    Ptr<ScaleTo> clone() const { return Ptr<ScaleTo>::adopt(do_clone()); }

protected:
    ScaleTo* do_clone() const override;

    double sx_, sy_;  // the factors given
    // Valid for the current run only; start_with_target() overwrites all four.
    double from_x_ = 1, from_y_ = 1, to_x_ = 1, to_y_ = 1;
};

}  // namespace engine
