/*
 * Scrolls by moving the inner node along one axis, between min_offset() and 0. Touch moves go
 * through scroll_by, which shifts the node and then clamps it. jump_to_percent and scroll_percent
 * convert between that offset and a percentage, and set_inner_size puts the position back to the
 * start.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

namespace engine {

ScrollView::ScrollView() : inner_(Node::create()) {
    add_child(inner_.get());
    set_touch_enabled(true);
    set_touch_callback([this](Widget*, TouchEvent e) {
        if (e != TouchEvent::Moved) return;
        scroll_by(last_touch().location - last_touch().previous_location);
    });
}

void ScrollView::set_inner_size(const Size& s) {
    const Size& view = content_size();
    inner_->set_content_size(Size(std::max(s.width, view.width), std::max(s.height, view.height)));
    jump_to_percent(0);
}

void ScrollView::add_content(Node* child, int z_order) { inner_->add_child(child, z_order); }

// Passing the old inner size through again grows it where the view has outgrown it; a smaller view
// leaves it as it is.
void ScrollView::on_size_changed() { set_inner_size(inner_->content_size()); }

double ScrollView::min_offset() const {
    const Size& view = content_size();
    const Size& in = inner_->content_size();
    return direction_ == Direction::Vertical ? view.height - in.height : view.width - in.width;
}

void ScrollView::clamp() {
    Vec2 p = inner_->position();
    // std::clamp needs its lower bound at or below the upper, so the inner node must be no smaller
    // than the view here.
    if (direction_ == Direction::Vertical) p = Vec2(0, std::clamp(p.y, min_offset(), 0.0));
    else p = Vec2(std::clamp(p.x, min_offset(), 0.0), 0);
    inner_->set_position(p);
}

void ScrollView::scroll_by(const Vec2& delta) {
    inner_->set_position(inner_->position() + delta);
    clamp();
}

void ScrollView::jump_to_percent(double percent) {
    double f = std::clamp(percent, 0.0, 100.0) / 100;
    // Vertical: the top of the content shows at 0; horizontal: its left edge.
    if (direction_ == Direction::Vertical) inner_->set_position(0, min_offset() * (1 - f));
    else inner_->set_position(min_offset() * f, 0);
}

double ScrollView::scroll_percent() const {
    double m = min_offset();
    // Content that just fits has no range, and dividing by it would fail.
    if (m >= 0) return 0;
    double at = direction_ == Direction::Vertical ? inner_->position().y : inner_->position().x;
    return direction_ == Direction::Vertical ? (1 - at / m) * 100 : at / m * 100;
}

}  // namespace engine
