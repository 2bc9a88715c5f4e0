/*
 * Declares an endless loop around a finite action. It derives from Action because it has no
 * duration, so a Sequence, Spawn or Repeat cannot hold it.
 */
#pragma once
#include "engine/actions/Action.h"

namespace engine {

// Runs an action again and again until stopped; never done.
class RepeatForever : public Action {
public:
    static Ptr<RepeatForever> create(Ptr<FiniteTimeAction> inner) { return make<RepeatForever>(std::move(inner)); }
    // Throws std::invalid_argument for a null action.
    explicit RepeatForever(Ptr<FiniteTimeAction> inner);

    void start_with_target(Node* target) override;
    void stop() override;
    // Restarts the inner action whenever it is done.
    void step(double dt) override;
    bool is_done() const override { return false; }
    const Ptr<FiniteTimeAction>& inner() const { return inner_; }
    Ptr<RepeatForever> clone() const { return Ptr<RepeatForever>::adopt(do_clone()); }

protected:
    RepeatForever* do_clone() const override;

private:
    Ptr<FiniteTimeAction> inner_;
};

}  // namespace engine
