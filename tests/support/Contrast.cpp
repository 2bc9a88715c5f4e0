/*
 * Turns sRGB channels into linear light, weights them into one luminance per colour and divides
 * the lighter by the darker, so argument order does not matter.
 */
#include "support/Contrast.h"

#include <algorithm>
#include <cmath>

namespace testenv {

namespace {
double linear(unsigned char channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double luminance(const engine::Color3& c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); }
}  // namespace

double contrast(const engine::Color3& ink, const engine::Color3& ground) {
    const double a = luminance(ink), b = luminance(ground);
    // Black and white give (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace testenv
