/*
 * Flips the target's visible flag on each run, so running it twice restores the first state.
 */
#include "engine/actions/ToggleVisibility.h"

#include "engine/scene/Node.h"

namespace engine {

ToggleVisibility* ToggleVisibility::do_clone() const { return new ToggleVisibility(); }

void ToggleVisibility::execute() { target_->set_visible(!target_->visible()); }

}  // namespace engine
