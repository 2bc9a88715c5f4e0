#pragma once
#include "engine/base/Geometry.h"

namespace engine {

// Maps design coordinates (origin bottom-left, y up) onto a pixel surface (origin top-left,
// y down). The height is fixed: the design height fills the surface and x uses the same scale.
class Viewport {
public:
    Viewport() = default;
    Viewport(Size design, Size pixels) : design_(design), pixels_(pixels) {}

    const Size& design() const { return design_; }
    const Size& pixels() const { return pixels_; }
    // Pixels per design unit.
    double scale() const { return design_.height > 0 ? pixels_.height / design_.height : 1; }
    Vec2 to_pixels(Vec2 d) const { return {d.x * scale(), pixels_.height - d.y * scale()}; }
    Vec2 to_design(Vec2 p) const { return {p.x / scale(), (pixels_.height - p.y) / scale()}; }

    // The largest window of the visible size's aspect that fits the usable area, never larger
    // than the visible size itself. Whole-number sizes snap to an exact multiple of their
    // smallest whole-number aspect (9 x 16 for 1080 x 1920), so the visible size stays exact.
    static Size fit_window(Size visible, Size usable);

private:
    Size design_{1080, 1920};
    Size pixels_{1080, 1920};
};

}  // namespace engine
