/*
 * Hides the target in one call, with no state to copy.
 */
#include "engine/actions/Hide.h"

#include "engine/scene/Node.h"

namespace engine {

Hide* Hide::do_clone() const { return new Hide(); }

void Hide::execute() { target_->set_visible(false); }

}  // namespace engine
