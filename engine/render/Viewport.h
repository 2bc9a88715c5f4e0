#pragma once
#include "engine/base/Geometry.h"

namespace engine {

// Maps design coordinates (origin bottom-left, y up) onto a pixel surface (origin top-left,
// y down). The design height fills the surface and x uses the same scale, unless the design
// would not fit the surface's width.
class Viewport {
public:
    Viewport() = default;
    // A surface of another aspect (a window a tiling desktop resized) shows the whole design,
    // centred between bars.
    Viewport(Size design, Size pixels);

    const Size& design() const { return design_; }
    const Size& pixels() const { return pixels_; }
    // Pixels per design unit.
    double scale() const { return scale_; }
    Vec2 to_pixels(Vec2 d) const { return {offset_.x + d.x * scale_, pixels_.height - offset_.y - d.y * scale_}; }
    Vec2 to_design(Vec2 p) const { return {(p.x - offset_.x) / scale_, (pixels_.height - offset_.y - p.y) / scale_}; }
    // Whether the design leaves bars of whole pixels on the surface, and the design's area in
    // pixels (top-left origin).
    bool has_bars() const { return offset_.x >= 1 || offset_.y >= 1; }
    Rect design_pixels() const;

    // The largest window of the visible size's aspect that fits the usable area, never larger
    // than the visible size itself. Whole-number sizes snap to an exact multiple of their
    // smallest whole-number aspect (9 x 16 for 1080 x 1920), so the visible size stays exact.
    static Size fit_window(Size visible, Size usable);

private:
    Size design_{1080, 1920};
    Size pixels_{1080, 1920};
    double scale_ = 1;
    Vec2 offset_;  // pixels from the surface's bottom-left corner to the design's
};

}  // namespace engine
