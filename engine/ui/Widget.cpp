/*
 * Turns raw touches into widget touch events and lays out children given in fractions of their
 * parent. A touch is taken in on_began when the widget is enabled, visible along with its
 * ancestors, and hit; on_moved and on_ended then work out whether the finger is still inside.
 * These handlers store the touch and pressed_ before running the callback, so the callback finds
 * them current.
 */
#include "engine/ui/Widget.h"

#include "engine/scene/Director.h"

namespace engine {

Widget::Widget() { set_anchor_point(Vec2(0.5, 0.5)); }

Widget::~Widget() = default;  // Node's destructor drops the touch listener

void Widget::set_touch_enabled(bool on) {
    touch_enabled_ = on;
    // One listener is made on the first enabling and kept; while disabled, on_began refuses
    // touches instead.
    if (on && !listener_) {
        TouchListener l;
        l.swallow = swallow_;
        l.on_began = [this](const Touch& t) { return on_began(t); };
        l.on_moved = [this](const Touch& t) { on_moved(t); };
        l.on_ended = [this](const Touch& t) { on_ended(t, false); };
        l.on_cancelled = [this](const Touch& t) { on_ended(t, true); };
        listener_ = Director::instance().event_dispatcher().add_touch_listener(this, std::move(l));
    }
    if (!on) pressed_ = false;
}

void Widget::set_swallow_touches(bool on) {
    swallow_ = on;
    if (auto* l = listener_ ? Director::instance().event_dispatcher().touch_listener(listener_) : nullptr)
        l->swallow = on;
}

bool Widget::hit_test(const Vec2& world) const {
    Vec2 p = convert_to_node_space(world);
    const Size& s = content_size();
    // Edges count as inside. Written as a negation, the test also rejects NaN coordinates, which
    // fail these comparisons.
    if (!(p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height)) return false;
    // What a clipping ancestor cuts from view takes no touch either.
    for (const Node* n = parent(); n; n = n->parent())
        if (n->clip_rect() && !n->clip_rect()->contains(n->convert_to_node_space(world))) return false;
    return true;
}

bool Widget::visible_in_tree() const {
    for (const Node* n = this; n; n = n->parent())
        if (!n->visible()) return false;
    return true;
}

bool Widget::on_began(const Touch& t) {
    if (!touch_enabled_ || !visible_in_tree() || !hit_test(t.location)) return false;
    touch_ = t;
    pressed_ = true;
    Ptr<Widget> keep(this);  // a callback may take the widget off the scene
    if (callback_) callback_(this, TouchEvent::Began);
    return true;
}

void Widget::on_moved(const Touch& t) {
    touch_ = t;
    // A widget disabled in mid-touch must not become pressed again.
    if (!touch_enabled_) return;
    pressed_ = hit_test(t.location);
    Ptr<Widget> keep(this);
    if (callback_) callback_(this, TouchEvent::Moved);
}

void Widget::on_ended(const Touch& t, bool cancelled) {
    touch_ = t;
    // Lifting the finger outside counts as a cancel: the handler gets Canceled, not Ended.
    bool inside = !cancelled && hit_test(t.location);
    pressed_ = false;
    if (!touch_enabled_) return;
    Ptr<Widget> keep(this);
    if (callback_) callback_(this, inside ? TouchEvent::Ended : TouchEvent::Canceled);
}

void Widget::send_touch_event(TouchEvent e) {
    // Runs the callback without checking the enabled flag or a position, and leaves touch_ and
    // pressed_ alone.
    Ptr<Widget> keep(this);
    if (callback_) callback_(this, e);
}

void Widget::update_layout(Node* node) {
    for (const auto& child : node->children()) {
        if (auto* w = dynamic_cast<Widget*>(child.get())) {
            const Size& ps = node->content_size();
            // The child is resized before its own children are visited, so their fractions apply
            // to the new size: 0.5 of a parent 800 wide gives 400, and 0.5 within that gives 200.
            if (w->percent_size_) {
                w->set_content_size(Size(w->percent_size_->x * ps.width, w->percent_size_->y * ps.height));
                w->on_size_changed();
            }
            if (w->percent_position_)
                w->set_position(w->percent_position_->x * ps.width, w->percent_position_->y * ps.height);
        }
        update_layout(child.get());
    }
}

}  // namespace engine
