/*
 * Puts the target at the stored position in one step, without interpolation.
 */
#include "engine/actions/Place.h"

#include "engine/scene/Node.h"

namespace engine {

Place::Place(const Vec2& position) : position_(position) {}

Place* Place::do_clone() const { return new Place(position_); }

void Place::execute() { target_->set_position(position_); }

}  // namespace engine
