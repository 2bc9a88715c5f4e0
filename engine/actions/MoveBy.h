#pragma once
#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves the target by an offset from where it is at the start. Moves of other actions during
// the same time add to this one rather than being overwritten.
class MoveBy : public FiniteTimeAction {
public:
    static Ptr<MoveBy> create(double duration, const Vec2& delta) { return make<MoveBy>(duration, delta); }
    MoveBy(double duration, const Vec2& delta);

    void start_with_target(Node* target) override;
    void update(double t) override;
    Ptr<MoveBy> clone() const { return Ptr<MoveBy>::adopt(do_clone()); }

protected:
    MoveBy* do_clone() const override;

    Vec2 delta_;
    Vec2 from_, to_;
    Vec2 previous_;  // where this action last put the target
    Vec2 drift_;     // what others moved it by since the start
};

}  // namespace engine
