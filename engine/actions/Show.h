/*
 * Declares the counterpart of Hide, an instant action without parameters that sets the target's
 * visibility to true.
 */
#pragma once
#include "engine/actions/ActionInstant.h"

namespace engine {

// Makes the target visible.
class Show : public ActionInstant {
public:
    static Ptr<Show> create() { return make<Show>(); }
    Ptr<Show> clone() const { return Ptr<Show>::adopt(do_clone()); }

protected:
    Show* do_clone() const override;
    void execute() override;
};

}  // namespace engine
