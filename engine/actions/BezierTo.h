#pragma once
#include "engine/actions/BezierBy.h"

namespace engine {

// Moves the target along a cubic curve from its position at the start through control points
// given in its parent's space.
class BezierTo : public BezierBy {
public:
    static Ptr<BezierTo> create(double duration, const BezierConfig& c) { return make<BezierTo>(duration, c); }
    BezierTo(double duration, const BezierConfig& config) : BezierBy(duration, config) {}

    void start_with_target(Node* target) override;
    Ptr<BezierTo> clone() const { return Ptr<BezierTo>::adopt(do_clone()); }

protected:
    BezierTo* do_clone() const override;
};

}  // namespace engine
