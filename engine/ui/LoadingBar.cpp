/*
 * Draws a bar whose filled part is a box of percent_ of the widget's width, as a picture or,
 * failing that, as a flat polygon.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>

#include "engine/scene/Renderer.h"

namespace engine {

LoadingBar::LoadingBar() : renderer_(make<Sprite>()) {}

Ptr<LoadingBar> LoadingBar::create(const std::string& file, double percent) {
    auto b = make<LoadingBar>();
    if (!file.empty()) b->load_texture(file);
    b->set_percent(percent);
    return b;
}

void LoadingBar::load_texture(const std::string& file) {
    renderer_->set_file(file);
    // Only a bar without a width takes the picture's size, so a size set earlier survives a new
    // texture.
    if (content_size().width <= 0) set_content_size(renderer_->content_size());
}

void LoadingBar::set_percent(double p) { percent_ = std::clamp(p, 0.0, 100.0); }

void LoadingBar::draw(Renderer& r, const Affine& world, int opacity) {
    const Size& s = content_size();
    double w = s.width * percent_ / 100;
    if (w <= 0 || s.height <= 0 || opacity <= 0) return;
    // A right-hand bar starts after the unfilled width: 200 wide at 30 percent gives w = 60 and x0
    // = 140.
    double x0 = direction_ == Direction::Left ? 0 : s.width - w;
    Vec2 corners[4] = {world.apply({x0, 0}), world.apply({x0 + w, 0}), world.apply({x0 + w, s.height}),
                       world.apply({x0, s.height})};
    auto a = static_cast<unsigned char>(opacity);
    if (!renderer_->path().empty() && r.draw_image(renderer_->path(), corners, Rgba{color().r, color().g, color().b, a}))
        return;
    r.fill_polygon({corners[0], corners[1], corners[2], corners[3]}, Rgba{color().r, color().g, color().b, a});
}

}  // namespace engine
