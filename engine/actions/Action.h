#pragma once
#include "engine/base/Ref.h"

namespace engine {

class Node;

// A timed change of a node. The action manager steps it every frame until it is done.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void start_with_target(Node* target) { target_ = target; original_target_ = target; }
    virtual void stop() { target_ = nullptr; }
    virtual void step(double dt) = 0;
    virtual bool is_done() const = 0;
    // A fresh copy with the same parameters, never started (repeats and sequences run copies).
    virtual Ptr<Action> clone() const = 0;

    Node* target() const { return target_; }
    Node* original_target() const { return original_target_; }
    void set_tag(int t) { tag_ = t; }
    int tag() const { return tag_; }

protected:
    Node* target_ = nullptr;
    Node* original_target_ = nullptr;
    int tag_ = kInvalidTag;
};

// An action over a duration: update(t) receives the fraction 0..1.
class FiniteTimeAction : public Action {
public:
    explicit FiniteTimeAction(double duration) : duration_(duration < 0 ? 0 : duration) {}
    double duration() const { return duration_; }
    void start_with_target(Node* target) override;
    void step(double dt) override;
    bool is_done() const override { return elapsed_ >= duration_ && !first_tick_; }
    virtual void update(double t) = 0;
    double elapsed() const { return elapsed_; }

protected:
    double duration_;
    double elapsed_ = 0;
    bool first_tick_ = true;
};

}  // namespace engine
