#pragma once
#include "engine/actions/Action.h"

namespace engine {

// Runs an action a number of times in a row, restarting it each time (a "By" action adds up).
class Repeat : public FiniteTimeAction {
public:
    static Ptr<Repeat> create(Ptr<FiniteTimeAction> inner, int times) { return make<Repeat>(std::move(inner), times); }
    Repeat(Ptr<FiniteTimeAction> inner, int times);

    void start_with_target(Node* target) override;
    void stop() override;
    void update(double t) override;
    int times() const { return times_; }
    const Ptr<FiniteTimeAction>& inner() const { return inner_; }
    Ptr<Repeat> clone() const { return Ptr<Repeat>::adopt(do_clone()); }

protected:
    Repeat* do_clone() const override;

private:
    Ptr<FiniteTimeAction> inner_;
    int times_;
    int count_ = 0;  // rounds ended
};

}  // namespace engine
