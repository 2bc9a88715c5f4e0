#pragma once
#include "engine/actions/ScaleTo.h"

namespace engine {

// Multiplies the target's scale at the start by the given factors.
class ScaleBy : public ScaleTo {
public:
    static Ptr<ScaleBy> create(double duration, double s) { return make<ScaleBy>(duration, s, s); }
    static Ptr<ScaleBy> create(double duration, double sx, double sy) { return make<ScaleBy>(duration, sx, sy); }
    ScaleBy(double duration, double sx, double sy) : ScaleTo(duration, sx, sy) {}

    void start_with_target(Node* target) override;
    Ptr<ScaleBy> clone() const { return Ptr<ScaleBy>::adopt(do_clone()); }

protected:
    ScaleBy* do_clone() const override;
};

}  // namespace engine
