/*
 * Resets the shared text measurer, replacing whatever was installed before.
 */
#include "engine/render/HeadlessBackend.h"

#include "engine/render/TextMeasure.h"

namespace engine {

HeadlessBackend::HeadlessBackend() { TextMeasure::set_measurer(nullptr); }

}  // namespace engine
