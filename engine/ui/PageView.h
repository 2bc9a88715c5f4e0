#pragma once
#include <functional>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine {

// Pages side by side, one shown at a time. A horizontal swipe across the view turns to the
// neighbouring page and stops at the first and last (the bounce of a page view without wrap);
// scroll_to_page turns to any page. The renderer has no clip, so only the page shown is visible;
// each page stands centred in the view.
// Each turn that ends, by swipe or by call, reports the page shown.
//
//   view->remove_all_pages();
//   view->add_page(page.get());
//   view->set_page_turned_callback([](std::size_t page) { ... });
class PageView : public Widget {
public:
    // A swipe shorter than this (points) turns no page.
    static constexpr double kSwipeDistance = 60;

    PageView();
    static Ptr<PageView> create() { return make<PageView>(); }

    void add_page(Widget* page);
    void remove_all_pages();
    std::size_t page_count() const { return pages_.size(); }
    // Null past the end.
    Widget* page(std::size_t index) const { return index < pages_.size() ? pages_[index].get() : nullptr; }
    std::size_t current_page_index() const { return current_; }
    // Shows the page (an index past the end shows the last) and reports the turn.
    void scroll_to_page(std::size_t index);
    void set_page_turned_callback(std::function<void(std::size_t)> cb) { turned_ = std::move(cb); }

protected:
    void on_size_changed() override;

private:
    void show_current();

    std::vector<Ptr<Widget>> pages_;
    std::size_t current_ = 0;
    std::function<void(std::size_t)> turned_;
    Vec2 swipe_from_;
};

}  // namespace engine
