#pragma once
#include <functional>
#include <string>

#include "engine/ui/Text.h"

namespace engine {

// A one-line text input: shows its text, or the placeholder in grey while empty. A touch on it
// gives it the focus; text inserted while focused (insert_text, delete_backward, or typed through
// the event router) is cut at the maximum length in characters (a text set is kept whole), the
// delete key (Backspace) takes the last character away, and the return key ends the focus.
class TextField : public Text {
public:
    enum class Event { Attach, Detach, Insert, Delete };
    using EventCallback = std::function<void(TextField*, Event)>;

    TextField();
    static Ptr<TextField> create(const std::string& placeholder = "", double font_size = 36);

    void set_placeholder(const std::string& p);
    const std::string& placeholder() const { return placeholder_; }
    void set_text(const std::string& t);
    const std::string& text() const { return text_; }
    // 0: no limit.
    void set_max_length(int n);
    int max_length() const { return max_length_; }
    void set_event_callback(EventCallback cb) { on_event_ = std::move(cb); }

    // The field's box (the picture under it) gives it the focus too: a field showing nothing, its
    // placeholder cleared, has no width of its own to touch.
    void take_touches_on(Widget* box);

    void attach_with_ime();
    void detach_with_ime();
    bool attached() const { return attached_; }
    void insert_text(const std::string& utf8);
    void delete_backward();

    void draw(Renderer& r, const Affine& world, int opacity) override;

private:
    void show();
    void fire(Event e);

    std::string text_, placeholder_;
    int max_length_ = 0;
    bool attached_ = false;
    EventCallback on_event_;
    EventRouter::ListenerId text_listener_ = 0, return_listener_ = 0, delete_listener_ = 0;
};

}  // namespace engine
