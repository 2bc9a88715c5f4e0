#pragma once
#include "engine/actions/Action.h"

namespace engine {

// Turns the target to an angle in degrees the short way round, ending exactly at that angle.
class RotateTo : public FiniteTimeAction {
public:
    static Ptr<RotateTo> create(double duration, double degrees) { return make<RotateTo>(duration, degrees); }
    RotateTo(double duration, double degrees) : FiniteTimeAction(duration), to_(degrees) {}

    void start_with_target(Node* target) override;
    void update(double t) override;
    Ptr<RotateTo> clone() const { return Ptr<RotateTo>::adopt(do_clone()); }

protected:
    RotateTo* do_clone() const override;

private:
    double to_;
    double from_ = 0;  // an angle equal to the start's, at most half a turn from to_
};

}  // namespace engine
