#include "engine/ui/GreySprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

Ptr<GreySprite> GreySprite::create(const std::string& file, Color3 source) {
    auto s = make<GreySprite>();
    s->set_file(file);
    s->source_ = source;
    return s;
}

Color3 GreySprite::grey_of(const Color3& c) {
    auto g = static_cast<unsigned char>(std::min(255L, std::lround(0.4 * (c.r + c.g + c.b))));
    return Color3{g, g, g};
}

void GreySprite::draw(Renderer& r, const Affine& world, int opacity) {
    if (file().empty()) return;  // an empty overlay: only its children draw
    // A real picture is drawn through the renderer's tint, which only scales its channels: the
    // grey of white, darkened, is the nearest it comes to the grey of each pixel.
    set_color(path().empty() ? grey_of(source_) : Color3{102, 102, 102});
    Sprite::draw(r, world, 255);
}

}  // namespace engine
