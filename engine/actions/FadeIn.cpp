/*
 * Copies a fade-in from its duration alone, since the constructor fixes the end opacity.
 */
#include "engine/actions/FadeIn.h"

namespace engine {

FadeIn* FadeIn::do_clone() const { return new FadeIn(duration_); }

}  // namespace engine
