/*
 * Copies a wait by its duration alone, without elapsed time.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::do_clone() const { return new DelayTime(duration_); }

}  // namespace engine
