/*
 * Copies a fade-out from its duration alone; the constructor supplies opacity 0.
 */
#include "engine/actions/FadeOut.h"

namespace engine {

FadeOut* FadeOut::do_clone() const { return new FadeOut(duration_); }

}  // namespace engine
