#pragma once
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

// Runs its actions together; it lasts as long as the longest, and each shorter one ends at its
// own duration.
class Spawn : public FiniteTimeAction {
public:
    static Ptr<Spawn> create(std::vector<Ptr<FiniteTimeAction>> actions) { return make<Spawn>(std::move(actions)); }
    template <class... A>
    static Ptr<Spawn> create(const Ptr<A>&... actions) {
        return create(std::vector<Ptr<FiniteTimeAction>>{Ptr<FiniteTimeAction>(actions)...});
    }
    explicit Spawn(std::vector<Ptr<FiniteTimeAction>> actions);

    void start_with_target(Node* target) override;
    void stop() override;
    void update(double t) override;
    const std::vector<Ptr<FiniteTimeAction>>& actions() const { return actions_; }
    Ptr<Spawn> clone() const { return Ptr<Spawn>::adopt(do_clone()); }

protected:
    Spawn* do_clone() const override;

private:
    std::vector<Ptr<FiniteTimeAction>> actions_;
    std::vector<bool> ended_;
};

}  // namespace engine
