/*
 * Holds a timed colour change: the constructor sets the duration and the end colour only and
 * leaves from_ alone, while clone() hands the raw pointer that do_clone() returns to a Ptr.
 */
#pragma once
#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

// Changes the target's colour to the given one.
class TintTo : public FiniteTimeAction {
public:
    static Ptr<TintTo> create(double duration, const Color3& color) { return make<TintTo>(duration, color); }
    static Ptr<TintTo> create(double duration, int r, int g, int b);
    TintTo(double duration, const Color3& color) : FiniteTimeAction(duration), to_(color) {}

    void start_with_target(Node* target) override;
    void update(double t) override;
    Ptr<TintTo> clone() const { return Ptr<TintTo>::adopt(do_clone()); }

protected:
    TintTo* do_clone() const override;

private:
    Color3 to_;
    Color3 from_;
};

}  // namespace engine
