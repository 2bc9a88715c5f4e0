#include "engine/render/Viewport.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

Viewport::Viewport(Size design, Size pixels) : design_(design), pixels_(pixels) {
    if (!(design.width > 0 && design.height > 0 && pixels.width > 0 && pixels.height > 0)) return;
    // The height's scale, unless the design would then run past the surface's side by more than
    // rounding; the bars are whole pixels, so a surface rounded up to whole pixels has none.
    scale_ = pixels.height / design.height;
    if (design.width * scale_ > pixels.width + 0.5) scale_ = pixels.width / design.width;
    offset_ = Vec2(std::floor((pixels.width - design.width * scale_) / 2 + 1e-9),
                   std::floor((pixels.height - design.height * scale_) / 2 + 1e-9));
}

Rect Viewport::design_pixels() const {
    return Rect(offset_.x, offset_.y, design_.width * scale_, design_.height * scale_);
}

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
