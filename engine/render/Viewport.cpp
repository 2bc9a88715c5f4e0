#include "engine/render/Viewport.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

Size Viewport::fit_window(Size visible, Size usable) {
    if (visible.width <= 0 || visible.height <= 0) return Size();
    double s = std::min({1.0, usable.width / visible.width, usable.height / visible.height});
    bool whole = visible.width == std::floor(visible.width) && visible.height == std::floor(visible.height);
    if (whole) {
        long w = static_cast<long>(visible.width), h = static_cast<long>(visible.height);
        long g = std::gcd(w, h);
        long uw = w / g, uh = h / g;
        long k = static_cast<long>(std::floor(s * g + 1e-9));
        k = std::clamp(k, 1L, g);
        return Size(double(uw * k), double(uh * k));
    }
    return Size(std::max(1.0, std::floor(visible.width * s)), std::max(1.0, std::floor(visible.height * s)));
}

}  // namespace engine
