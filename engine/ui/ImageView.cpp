/*
 * Shows a picture through a private sprite that is not a child. load_texture settles the sizes of
 * widget and sprite, and draw sets up the sprite afresh each time from the widget's current colour
 * and size.
 */
#include "engine/ui/ImageView.h"

namespace engine {

ImageView::ImageView() : renderer_(make<Sprite>()) {}

Ptr<ImageView> ImageView::create(const std::string& file) {
    auto v = make<ImageView>();
    if (!file.empty()) v->load_texture(file, false);
    return v;
}

void ImageView::load_texture(const std::string& file, bool keep_size) {
    renderer_->set_content_size(keep_size && content_size().width > 0 ? content_size() : Size());
    renderer_->set_file(file);
    if (!keep_size || content_size().width <= 0) set_content_size(renderer_->content_size());
}

void ImageView::draw(Renderer& r, const Affine& world, int opacity) {
    const Size& s = content_size();
    const Size& own = renderer_->content_size();
    if (own.width <= 0 || own.height <= 0 || s.width <= 0 || s.height <= 0) return;
    renderer_->set_color(color());
    renderer_->set_text_owner(text_owner_ ? text_owner_ : this);
    renderer_->set_position(s.width / 2, s.height / 2);
    // A sprite 100 wide in a widget 250 wide is scaled by 2.5; the check above keeps the divisor
    // from being zero.
    renderer_->set_scale_x(s.width / own.width);
    renderer_->set_scale_y(s.height / own.height);
    renderer_->visit(r, world, opacity);
}

}  // namespace engine
