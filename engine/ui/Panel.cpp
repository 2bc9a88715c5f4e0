/*
 * Fills the widget's box with the background colour, once one is set, as a polygon in world space.
 */
#include "engine/ui/Panel.h"

namespace engine {

void Panel::draw(Renderer& r, const Affine& world, int opacity) {
    if (!filled_ || opacity <= 0) return;
    const Size& s = content_size();
    Rgba c = background_;
    // Background alpha and opacity multiply: 128 with opacity 128 gives 64.
    c.a = static_cast<unsigned char>(c.a * opacity / 255);
    r.fill_polygon({world.apply({0, 0}), world.apply({s.width, 0}), world.apply({s.width, s.height}),
                    world.apply({0, s.height})},
                   c);
}

}  // namespace engine
