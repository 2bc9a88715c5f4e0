#pragma once
#include "engine/actions/Action.h"

namespace engine {

// Waits; in a sequence it spaces out the actions around it.
class DelayTime : public FiniteTimeAction {
public:
    static Ptr<DelayTime> create(double duration) { return make<DelayTime>(duration); }
    explicit DelayTime(double duration) : FiniteTimeAction(duration) {}
    void update(double) override {}
    Ptr<DelayTime> clone() const { return Ptr<DelayTime>::adopt(do_clone()); }

protected:
    DelayTime* do_clone() const override;
};

}  // namespace engine
