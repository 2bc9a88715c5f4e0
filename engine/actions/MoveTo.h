#pragma once
#include "engine/actions/MoveBy.h"

namespace engine {

// Moves the target to a position in its parent's space.
class MoveTo : public MoveBy {
public:
    static Ptr<MoveTo> create(double duration, const Vec2& position) { return make<MoveTo>(duration, position); }
    MoveTo(double duration, const Vec2& position);

    void start_with_target(Node* target) override;
    Ptr<MoveTo> clone() const { return Ptr<MoveTo>::adopt(do_clone()); }

protected:
    MoveTo* do_clone() const override;

private:
    Vec2 end_;
};

}  // namespace engine
