#pragma once
#include "engine/actions/Action.h"

namespace engine {

// Turns the target by an angle in degrees (positive clockwise) from its angle at the start.
class RotateBy : public FiniteTimeAction {
public:
    static Ptr<RotateBy> create(double duration, double degrees) { return make<RotateBy>(duration, degrees); }
    RotateBy(double duration, double degrees) : FiniteTimeAction(duration), delta_(degrees) {}

    void start_with_target(Node* target) override;
    void update(double t) override;
    Ptr<RotateBy> clone() const { return Ptr<RotateBy>::adopt(do_clone()); }

protected:
    RotateBy* do_clone() const override;

private:
    double delta_;
    double from_ = 0;
};

}  // namespace engine
