/*
 * Declares an instant move that, unlike MoveTo, has no duration and does not track moves by other
 * actions.
 */
#pragma once
#include "engine/actions/ActionInstant.h"
#include "engine/base/Geometry.h"

namespace engine {

// Puts the target at a position.
class Place : public ActionInstant {
public:
    static Ptr<Place> create(const Vec2& position) { return make<Place>(position); }
    explicit Place(const Vec2& position);
    Ptr<Place> clone() const { return Ptr<Place>::adopt(do_clone()); }

protected:
    Place* do_clone() const override;
    // Uses target_ directly, so a target must be set before this runs.
    void execute() override;

private:
    Vec2 position_;
};

}  // namespace engine
