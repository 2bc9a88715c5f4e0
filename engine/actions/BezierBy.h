#pragma once
#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

// A cubic curve: two control points and the end point.
struct BezierConfig {
    Vec2 control_1;
    Vec2 control_2;
    Vec2 end_position;
};

// Moves the target along a cubic curve whose points are offsets from its position at the start.
// Moves of other actions during the same time add to this one.
class BezierBy : public FiniteTimeAction {
public:
    static Ptr<BezierBy> create(double duration, const BezierConfig& c) { return make<BezierBy>(duration, c); }
    BezierBy(double duration, const BezierConfig& config) : FiniteTimeAction(duration), config_(config) {}

    void start_with_target(Node* target) override;
    void update(double t) override;
    const BezierConfig& config() const { return config_; }
    Ptr<BezierBy> clone() const { return Ptr<BezierBy>::adopt(do_clone()); }

protected:
    BezierBy* do_clone() const override;

    BezierConfig config_;
    Vec2 p0_, p1_, p2_, p3_;  // the curve in the parent's space
    Vec2 previous_;
    Vec2 drift_;
};

}  // namespace engine
