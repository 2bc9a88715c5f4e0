#pragma once
#include <cstddef>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

// Runs its actions one after another; each starts when the one before it ends, so a "By"
// action works from where the previous one left the node. Every action that is due runs in
// the same step: instants between two waits run together, and a sequence of instants
// finishes in the step it starts.
class Sequence : public FiniteTimeAction {
public:
    static Ptr<Sequence> create(std::vector<Ptr<FiniteTimeAction>> actions) {
        return make<Sequence>(std::move(actions));
    }
    template <class... A>
    static Ptr<Sequence> create(const Ptr<A>&... actions) {
        return create(std::vector<Ptr<FiniteTimeAction>>{Ptr<FiniteTimeAction>(actions)...});
    }
    explicit Sequence(std::vector<Ptr<FiniteTimeAction>> actions);

    void start_with_target(Node* target) override;
    void stop() override;
    void update(double t) override;
    const std::vector<Ptr<FiniteTimeAction>>& actions() const { return actions_; }
    Ptr<Sequence> clone() const { return Ptr<Sequence>::adopt(do_clone()); }

protected:
    Sequence* do_clone() const override;

private:
    std::vector<Ptr<FiniteTimeAction>> actions_;
    std::vector<double> begins_;  // start time of each action within the sequence
    std::size_t current_ = 0;
    bool current_started_ = false;
};

}  // namespace engine
