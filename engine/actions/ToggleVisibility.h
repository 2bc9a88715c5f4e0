/*
 * Declares an instant action with no settings of its own, so clone() only has to hand a newly
 * built object to a Ptr.
 */
#pragma once
#include "engine/actions/ActionInstant.h"

namespace engine {

// Flips the target's visibility.
class ToggleVisibility : public ActionInstant {
public:
    static Ptr<ToggleVisibility> create() { return make<ToggleVisibility>(); }
    Ptr<ToggleVisibility> clone() const { return Ptr<ToggleVisibility>::adopt(do_clone()); }

protected:
    ToggleVisibility* do_clone() const override;
    void execute() override;
};

}  // namespace engine
