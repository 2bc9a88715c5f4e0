/*
 * Keeps the pages as children stacked at the centre and turns between them by visibility alone, so
 * current_ and the visible page must change together.
 */
#include "engine/ui/PageView.h"

namespace engine {

PageView::PageView() {
    set_touch_enabled(true);
    set_touch_callback([this](Widget*, TouchEvent e) {
        if (e == TouchEvent::Began) swipe_from_ = last_touch().location;
        // Widget reports a release outside the view as Canceled, so a swipe that ends beyond the
        // edge still turns. From x = 300 to 230, dx is -70 and the next page shows.
        if (e != TouchEvent::Ended && e != TouchEvent::Canceled) return;
        const double dx = last_touch().location.x - swipe_from_.x;
        if (dx <= -kSwipeDistance && current_ + 1 < pages_.size()) scroll_to_page(current_ + 1);
        else if (dx >= kSwipeDistance && current_ > 0) scroll_to_page(current_ - 1);
    });
}

void PageView::add_page(Widget* page) {
    pages_.emplace_back(page);
    page->set_anchor_point({0.5, 0.5});
    page->set_position(content_size().width / 2, content_size().height / 2);
    add_child(page);
    show_current();
}

void PageView::remove_all_pages() {
    for (auto& p : pages_) p->remove_from_parent();
    pages_.clear();
    current_ = 0;
}

void PageView::scroll_to_page(std::size_t index) {
    if (pages_.empty()) return;
    // The empty case has returned above, since size() - 1 would wrap; with 3 pages, index 7
    // becomes 2.
    current_ = index < pages_.size() ? index : pages_.size() - 1;
    show_current();
    if (turned_) turned_(current_);
}

void PageView::on_size_changed() {
    for (auto& p : pages_) p->set_position(content_size().width / 2, content_size().height / 2);
}

void PageView::show_current() {
    for (std::size_t i = 0; i < pages_.size(); ++i) pages_[i]->set_visible(i == current_);
}

}  // namespace engine
