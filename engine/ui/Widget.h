#pragma once
#include <functional>
#include <optional>

#include "engine/events/EventRouter.h"
#include "engine/scene/Node.h"

namespace engine {

// A node of an editor layout: named, sized, and able to take touches on its own area. A widget
// whose touch is on claims a touch that begins inside its box (while it and every ancestor are
// visible) and, by default, swallows it, so the widgets of a dialog answer before the dialog
// and before anything beneath. Released inside the box the touch ends; released outside, or
// cancelled, it is cancelled.
//
// Position and size can also be fractions of the parent's size; update_layout applies them again
// after a parent has changed size (a layout root resized to the visible screen).
class Widget : public Node {
public:
    enum class TouchEvent { Began, Moved, Ended, Canceled };
    using TouchCallback = std::function<void(Widget*, TouchEvent)>;

    Widget();
    ~Widget() override;
    static Ptr<Widget> create() { return make<Widget>(); }

    void set_touch_enabled(bool on);
    bool touch_enabled() const { return touch_enabled_; }
    void set_swallow_touches(bool on);
    bool swallow_touches() const { return swallow_; }
    void set_touch_callback(TouchCallback cb) { callback_ = std::move(cb); }
    // Where the current (or last) touch on the widget is, in world space.
    const Touch& last_touch() const { return touch_; }
    bool highlighted() const { return pressed_; }

    // True when the world point lies inside the content box.
    bool hit_test(const Vec2& world) const;
    // Visible itself and through every ancestor.
    bool visible_in_tree() const;

    void set_percent_position(std::optional<Vec2> p) { percent_position_ = p; }
    void set_percent_size(std::optional<Vec2> s) { percent_size_ = s; }
    const std::optional<Vec2>& percent_position() const { return percent_position_; }
    const std::optional<Vec2>& percent_size() const { return percent_size_; }
    // Applies the fractional positions and sizes of every widget below node, top down.
    static void update_layout(Node* node);

    // Something that works the widget (a button wrapper) and lives as long as the widget.
    void set_extension(Ptr<Ref> e) { extension_ = std::move(e); }
    Ref* extension() const { return extension_.get(); }

    // Test hooks and programmatic presses: run the touch events as a finger would.
    void send_touch_event(TouchEvent e);

protected:
    // Called after the size changed by layout (lists and bars rearrange what they draw).
    virtual void on_size_changed() {}

private:
    bool on_began(const Touch& t);
    void on_moved(const Touch& t);
    void on_ended(const Touch& t, bool cancelled);

    bool touch_enabled_ = false;
    bool swallow_ = true;
    bool pressed_ = false;
    EventRouter::ListenerId listener_ = 0;
    TouchCallback callback_;
    Touch touch_;
    std::optional<Vec2> percent_position_, percent_size_;
    Ptr<Ref> extension_;
};

}  // namespace engine
