/*
 * Breaks text into lines and keeps the node's content size in step with them. Changes of text,
 * font size or dimensions rerun the layout, which splits at newlines, lets wrap append to lines_
 * and then measures the result. Drawing places the finished lines, so a new alignment takes effect
 * without a new layout.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextMeasure.h"
#include "engine/render/Utf8.h"
#include "engine/scene/Renderer.h"

namespace engine {

Label::Label() {
    set_anchor_point(Vec2(0.5, 0.5));
    layout();
}

Ptr<Label> Label::create(const std::string& text, double font_size) {
    auto l = make<Label>();
    // Set directly, because set_string lays out right after with this size.
    l->font_size_ = font_size;
    l->set_string(text);
    return l;
}

void Label::set_string(const std::string& text) {
    text_ = text;
    layout();
}

void Label::set_font_size(double size) {
    font_size_ = size;
    layout();
}

void Label::set_dimensions(const Size& d) {
    dimensions_ = d;
    layout();
}

void Label::wrap(const std::string& paragraph, double width) {
    auto fits = [&](const std::string& s) { return TextMeasure::measure(s, font_size_).width <= width; };
    if (width <= 0 || fits(paragraph)) {
        lines_.push_back(paragraph);
        return;
    }
    std::string line;
    for (std::size_t i = 0; i < paragraph.size();) {
        char32_t cp;
        std::size_t end = Utf8::next(paragraph, i, cp);
        std::string ch = paragraph.substr(i, end - i);
        i = end;
        // An empty line takes any character, even one wider than the limit, so wrapping always
        // moves forward.
        if (line.empty() || fits(line + ch)) {
            line += ch;
            continue;
        }
        if (cp == U' ') {  // the space at a break is not drawn
            lines_.push_back(line);
            line.clear();
            continue;
        }
        // Words of spaced scripts move whole to the next line; CJK breaks anywhere.
        std::size_t space = line.rfind(' ');
        // With "one two" and room for "one tw", the last "o" finds the space at 3: "one" is
        // finished and "two" carries on. A space at 0 is no break, since it would leave an empty
        // line.
        if (space != std::string::npos && space > 0) {
            lines_.push_back(line.substr(0, space));
            line = line.substr(space + 1) + ch;
        } else {
            lines_.push_back(line);
            line = ch;
        }
    }
    if (!line.empty()) lines_.push_back(line);
}

void Label::layout() {
    lines_.clear();
    std::size_t start = 0;
    while (true) {
        std::size_t nl = text_.find('\n', start);
        // Without a width, "a", two newlines and "b" give three lines, the middle one empty.
        wrap(text_.substr(start, nl == std::string::npos ? std::string::npos : nl - start), dimensions_.width);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    line_height_ = TextMeasure::measure("", font_size_).height;
    double widest = 0;
    for (const auto& l : lines_) widest = std::max(widest, TextMeasure::measure(l, font_size_).width);
    Size size(dimensions_.width > 0 ? dimensions_.width : widest,
              dimensions_.height > 0 ? dimensions_.height : line_height_ * lines_.size());
    set_content_size(size);
}

void Label::draw(Renderer& r, const Affine& world, int opacity) {
    if (text_.empty() || opacity <= 0) return;
    const Size& box = content_size();
    Rgba color{this->color().r, this->color().g, this->color().b, static_cast<unsigned char>(opacity)};
    double scale = std::sqrt(std::abs(world.a * world.d - world.b * world.c));
    // Node rotation is clockwise and atan2 counter-clockwise, so the sign flips back: a node
    // turned by 30 passes 30.
    double rotation = -std::atan2(world.b, world.a) * 180 / M_PI;
    double anchor_x = align_ == Align::Left ? 0 : (align_ == Align::Center ? 0.5 : 1);
    double x = anchor_x * box.width;
    // The y axis points up, so lines go down from the top of the block: two lines of 20 in a box
    // of 100 start at 70, with centres at 60 and 40.
    double top = box.height / 2 + line_height_ * lines_.size() / 2;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].empty()) continue;
        Vec2 at = world.apply(Vec2(x, top - (i + 0.5) * line_height_));
        r.draw_text(lines_[i], at, Vec2(anchor_x, 0.5), font_size_ * scale, rotation, color);
    }
}

}  // namespace engine
