#pragma once
#include "engine/actions/Action.h"

namespace engine {

// An action of no duration. It acts once a start, on its first update; one whose act threw is
// not run again when a sequence steps over it the next frame.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant() : FiniteTimeAction(0) {}
    void start_with_target(Node* target) override;
    void update(double t) override;
    Ptr<ActionInstant> clone() const { return Ptr<ActionInstant>::adopt(do_clone()); }

protected:
    ActionInstant* do_clone() const override = 0;
    // Runs with target_ set.
    virtual void execute() = 0;

private:
    bool fired_ = false;
};

}  // namespace engine
