#pragma once
#include "engine/base/Ref.h"

namespace engine {

class Node;

// A timed change of a node. The action manager steps it every frame until it is done.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void start_with_target(Node* target) { target_ = target; }
    // Also called when the target leaves with cleanup; target() is null afterwards.
    virtual void stop() { target_ = nullptr; }
    virtual void step(double dt) = 0;
    virtual bool is_done() const = 0;
    // A fresh copy with the same parameters, never started (repeats and sequences run copies).
    Ptr<Action> clone() const { return Ptr<Action>::adopt(do_clone()); }

    Node* target() const { return target_; }
    void set_tag(int t) { tag_ = t; }
    int tag() const { return tag_; }

protected:
    // Returns a new object whose creator reference the caller takes over.
    virtual Action* do_clone() const = 0;

    Node* target_ = nullptr;
    int tag_ = kInvalidTag;
};

// An action over a duration: update(t) receives the fraction 0..1 (easing may go beyond), and
// exactly 1 at the end.
// Time counts from the first step after the start, as the scheduler's timers do, so a
// one-second action run at 60 frames a second is done on its 60th step.
class FiniteTimeAction : public Action {
public:
    // Float sums of frame times land a hair short of a whole duration.
    static constexpr double kTimeEpsilon = 1e-9;

    explicit FiniteTimeAction(double duration) : duration_(duration < 0 ? 0 : duration) {}
    double duration() const { return duration_; }
    void start_with_target(Node* target) override;
    void step(double dt) override;
    bool is_done() const override { return done_; }
    virtual void update(double t) = 0;
    double elapsed() const { return elapsed_; }
    Ptr<FiniteTimeAction> clone() const { return Ptr<FiniteTimeAction>::adopt(do_clone()); }

protected:
    FiniteTimeAction* do_clone() const override = 0;

    double duration_;
    double elapsed_ = 0;
    bool done_ = false;
};

}  // namespace engine
