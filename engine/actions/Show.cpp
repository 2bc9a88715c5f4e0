/*
 * Shows the target in one call, with no state to copy.
 */
#include "engine/actions/Show.h"

#include "engine/scene/Node.h"

namespace engine {

Show* Show::do_clone() const { return new Show(); }

void Show::execute() { target_->set_visible(true); }

}  // namespace engine
