/*
 * Detaches the target from its parent; the stored cleanup flag is passed on and kept in copies.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace engine {

RemoveSelf::RemoveSelf(bool cleanup) : cleanup_(cleanup) {}

RemoveSelf* RemoveSelf::do_clone() const { return new RemoveSelf(cleanup_); }

void RemoveSelf::execute() { target_->remove_from_parent(cleanup_); }

}  // namespace engine
