/*
 * Lays its items out in a row or a column. items_ keeps their order and a reference to each, while
 * the scroll view's content holds them for drawing; both are changed together, and refresh_view
 * then recomputes the inner size and every position.
 */
#include "engine/ui/ListView.h"

namespace engine {

void ListView::push_back_item(Node* item) { insert_item(item, items_.size()); }

void ListView::insert_item(Node* item, std::size_t index) {
    if (!item) return;
    // An index past the end appends.
    if (index > items_.size()) index = items_.size();
    items_.insert(items_.begin() + static_cast<long>(index), Ptr<Node>(item));
    add_content(item);
    refresh_view();
}

void ListView::remove_item(std::size_t index) {
    if (index >= items_.size()) return;
    // items_ still holds the item here, so detaching it cannot destroy it before the erase.
    items_[index]->remove_from_parent();
    items_.erase(items_.begin() + static_cast<long>(index));
    refresh_view();
}

void ListView::remove_all_items() {
    for (auto& i : items_) i->remove_from_parent();
    items_.clear();
    refresh_view();
}

Node* ListView::item(std::size_t index) const { return index < items_.size() ? items_[index].get() : nullptr; }

void ListView::set_items_margin(double m) {
    margin_ = m;
    refresh_view();
}

// The inner size takes its width, or its height when horizontal, from the view, so a resize needs
// a new layout.
void ListView::on_size_changed() { refresh_view(); }

void ListView::refresh_view() {
    bool vertical = direction() == Direction::Vertical;
    double length = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Size& s = items_[i]->content_size();
        // The margin goes only between items: three of height 100 with margin 10 make 320.
        length += (i ? margin_ : 0) + (vertical ? s.height * items_[i]->scale_y() : s.width * items_[i]->scale_x());
    }
    const Size& view = content_size();
    set_inner_size(vertical ? Size(view.width, length) : Size(length, view.height));
    const Size& in = inner_size();
    // A column is filled from the top down, with y growing upwards. In an inner height of 320,
    // centre-anchored items 100 high with margin 10 land at y 270, 160 and 50.
    double at = vertical ? in.height : 0;
    for (auto& item : items_) {
        const Size& s = item->content_size();
        double w = s.width * item->scale_x(), h = s.height * item->scale_y();
        const Vec2& a = item->anchor_point();
        if (vertical) {
            item->set_position(in.width / 2 + (a.x - 0.5) * w, at - h + a.y * h);
            at -= h + margin_;
        } else {
            item->set_position(at + a.x * w, in.height / 2 + (a.y - 0.5) * h);
            at += w + margin_;
        }
    }
}

}  // namespace engine
