/*
 * Shows a string through a Label that draw colours, centres and visits itself, while refit keeps
 * the label's scale and the widget's size in step after a change of text, font or limits.
 */
#include "engine/ui/Text.h"

namespace engine {

Text::Text() : label_(make<Label>()) {}

Ptr<Text> Text::create(const std::string& text, double font_size) {
    auto t = make<Text>();
    t->label_->set_font_size(font_size);
    t->set_string(text);
    return t;
}

void Text::refit() {
    if (fixed_area_) {
        label_->set_scale(1);
        label_->set_dimensions(content_size());
        return;
    }
    const Size size = label_->content_size();
    // A label 300 by 30 with a maximum of 200 gets k = 2/3, and the widget becomes 200 by 20.
    const double k = max_width_ > 0 && size.width > max_width_ ? max_width_ / size.width : 1;
    label_->set_scale(k);
    set_content_size({size.width * k, size.height * k});
}

void Text::set_string(const std::string& text) {
    label_->set_string(text);
    refit();
}

void Text::set_font_size(double size) {
    label_->set_font_size(size);
    refit();
}

void Text::set_text_area(const Size& area) {
    fixed_area_ = area.width > 0 && area.height > 0;
    label_->set_dimensions(fixed_area_ ? area : Size());
    if (fixed_area_) set_content_size(area);
    refit();
}

void Text::set_max_width(double width) {
    max_width_ = width > 0 ? width : 0;
    refit();
}

void Text::on_size_changed() {
    // Without a fixed area, refit would replace the new size with the text's own.
    if (fixed_area_) refit();
}

void Text::draw(Renderer& r, const Affine& world, int opacity) {
    label_->set_color(color());
    label_->set_position(content_size().width / 2, content_size().height / 2);
    label_->visit(r, world, opacity);
}

}  // namespace engine
