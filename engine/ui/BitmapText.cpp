/*
 * Draws one label five times, four shifted copies in the outline colour and then the text on top,
 * so the order of the visits matters.
 */
#include "engine/ui/BitmapText.h"

#include <cmath>

namespace engine {

namespace {
const Color3 kOutline{60, 30, 20};
}

Ptr<BitmapText> BitmapText::create(const std::string& text, double font_size) {
    auto t = make<BitmapText>();
    t->set_font_size(font_size);
    t->set_string(text);
    return t;
}

void BitmapText::draw(Renderer& r, const Affine& world, int opacity) {
    Vec2 centre(content_size().width / 2, content_size().height / 2);
    // Size 50 gives an outline of 3; size 20 would give 1.2 and is raised to 2.
    double d = std::max(2.0, font_size() * 0.06);
    label_->set_color(kOutline);
    for (Vec2 offset : {Vec2(-d, 0), Vec2(d, 0), Vec2(0, -d), Vec2(0, d)}) {
        label_->set_position(centre + offset);
        label_->visit(r, world, opacity);
    }
    label_->set_color(color());
    label_->set_position(centre);
    label_->visit(r, world, opacity);
}

}  // namespace engine
