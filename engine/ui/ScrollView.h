#pragma once
#include "engine/ui/Widget.h"

namespace engine {

// A widget whose content sits in an inner container larger than itself and moves under a
// dragging finger, vertically or horizontally, kept inside its bounds. Children added through
// add_content go into the container. The renderer has no clip, so content is laid out by the
// screens to fit the view.
class ScrollView : public Widget {
public:
    enum class Direction { Vertical, Horizontal };

    ScrollView();
    static Ptr<ScrollView> create() { return make<ScrollView>(); }

    void set_direction(Direction d) { direction_ = d; }
    Direction direction() const { return direction_; }
    Node* inner_container() const { return inner_.get(); }
    // Never smaller than the view.
    void set_inner_size(const Size& s);
    const Size& inner_size() const { return inner_->content_size(); }
    void add_content(Node* child, int z_order = 0);

    // 0: the start (top, or left) is shown; 100: the end.
    void jump_to_percent(double percent);
    double scroll_percent() const;
    // Moves the content by a drag delta, kept inside the bounds.
    void scroll_by(const Vec2& delta);

protected:
    void on_size_changed() override;
    // Where the inner container may go along the scrolling axis.
    double min_offset() const;
    void clamp();

    Ptr<Node> inner_;
    Direction direction_ = Direction::Vertical;
};

}  // namespace engine
