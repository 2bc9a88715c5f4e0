#pragma once
#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine {

// A scroll view whose items stand in a row or a column, first at the top (or left), spaced by
// the margin; the inner size follows the items.
class ListView : public ScrollView {
public:
    static Ptr<ListView> create() { return make<ListView>(); }

    void push_back_item(Node* item);
    void insert_item(Node* item, std::size_t index);
    void remove_item(std::size_t index);
    void remove_all_items();
    // Null past the end.
    Node* item(std::size_t index) const;
    std::size_t item_count() const { return items_.size(); }
    const std::vector<Ptr<Node>>& items() const { return items_; }
    void set_items_margin(double m);
    double items_margin() const { return margin_; }

    // Places the items again (after an item changed size).
    void refresh_view();

protected:
    void on_size_changed() override;

private:
    std::vector<Ptr<Node>> items_;
    double margin_ = 0;
};

}  // namespace engine
