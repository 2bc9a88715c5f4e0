/*
 * Declares an instant action that carries no parameters, so every instance does the same thing to
 * its own target.
 */
#pragma once
#include "engine/actions/ActionInstant.h"

namespace engine {

// Makes the target invisible.
class Hide : public ActionInstant {
public:
    static Ptr<Hide> create() { return make<Hide>(); }
    Ptr<Hide> clone() const { return Ptr<Hide>::adopt(do_clone()); }

protected:
    Hide* do_clone() const override;
    void execute() override;
};

}  // namespace engine
