#pragma once
#include "engine/base/Geometry.h"

namespace testenv {

// How well ink reads on a ground: the ratio of their relative luminances, from 1 (the same
// colour) to 21 (black on white). Large text reads from about 3.
double contrast(const engine::Color3& ink, const engine::Color3& ground);

}  // namespace testenv
