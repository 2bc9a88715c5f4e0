/*
 * Edits a UTF-8 string typed through the Director's event dispatcher and shows it, or the
 * placeholder, through the inherited label. attach_with_ime registers three listeners that lead to
 * insert_text, delete_backward and detach_with_ime; detaching removes them. A typed edit is taken
 * only while attached: it changes text_, refreshes the label through show and then fires its
 * event. Lengths are counted in characters, while strings are cut at the byte offsets from
 * char_starts.
 */
#include "engine/ui/TextField.h"

#include <vector>

#include "engine/render/Utf8.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
const Color3 kPlaceholderColor{160, 160, 160};

// Byte offsets where each character starts.
std::vector<std::size_t> char_starts(const std::string& s) {
    // "aéb" gives 0, 1 and 3, as é takes two bytes.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < s.size();) {
        starts.push_back(i);
        char32_t cp;
        i = Utf8::next(s, i, cp);
    }
    return starts;
}
}  // namespace

TextField::TextField() {
    set_touch_enabled(true);
    set_touch_callback([this](Widget*, TouchEvent e) {
        if (e == TouchEvent::Ended) attach_with_ime();
    });
}

Ptr<TextField> TextField::create(const std::string& placeholder, double font_size) {
    auto f = make<TextField>();
    f->set_font_size(font_size);
    f->set_placeholder(placeholder);
    return f;
}

void TextField::show() { set_string(text_.empty() ? placeholder_ : text_); }

void TextField::fire(Event e) {
    // The handler may drop the last outside reference to the field; this one keeps it alive until
    // the call returns.
    Ptr<TextField> keep(this);
    if (on_event_) on_event_(this, e);
}

void TextField::set_placeholder(const std::string& p) {
    placeholder_ = p;
    show();
}

// A text given is kept whole, past the limit too (a name made elsewhere): the limit is on typing.
void TextField::set_text(const std::string& t) {
    text_ = t;
    show();
}

void TextField::set_max_length(int n) { max_length_ = n < 0 ? 0 : n; }

void TextField::take_touches_on(Widget* box) {
    // The box's callback holds this reference, so the field lives at least as long as that
    // callback.
    Ptr<TextField> field(this);
    box->set_touch_enabled(true);
    box->set_touch_callback([field](Widget*, TouchEvent e) {
        if (e == TouchEvent::Ended) field->attach_with_ime();
    });
}

void TextField::attach_with_ime() {
    if (attached_) return;
    attached_ = true;
    auto& events = Director::instance().event_dispatcher();
    text_listener_ = events.add_text_listener([this](const std::string& text) { insert_text(text); }, this);
    return_listener_ = events.add_return_key_listener([this] { detach_with_ime(); }, this);
    delete_listener_ = events.add_delete_key_listener([this] { delete_backward(); }, this);
    fire(Event::Attach);
}

void TextField::detach_with_ime() {
    if (!attached_) return;
    attached_ = false;
    auto& events = Director::instance().event_dispatcher();
    events.remove_listener(text_listener_);
    events.remove_listener(return_listener_);
    events.remove_listener(delete_listener_);
    // Cleared before the event fires: a handler may attach again, and its new ids must not be
    // overwritten.
    text_listener_ = return_listener_ = delete_listener_ = 0;
    fire(Event::Detach);
}

void TextField::insert_text(const std::string& utf8) {
    if (!attached_ || utf8.empty()) return;
    std::string typed = utf8;
    if (max_length_ > 0) {
        const std::size_t have = char_starts(text_).size();
        // A text set past the limit leaves room 0 instead of wrapping below zero. With room for 2,
        // "aéb" is cut at starts[2] = 3, which keeps "aé" whole.
        const std::size_t room = have < static_cast<std::size_t>(max_length_) ? max_length_ - have : 0;
        auto starts = char_starts(typed);
        if (starts.size() > room) typed.resize(starts[room]);
    }
    if (typed.empty()) return;
    set_text(text_ + typed);
    fire(Event::Insert);
}

void TextField::delete_backward() {
    if (!attached_ || text_.empty()) return;
    // The last character's start is the new length, so a multi-byte character goes as a whole.
    text_.resize(char_starts(text_).back());
    show();
    fire(Event::Delete);
}

void TextField::draw(Renderer& r, const Affine& world, int opacity) {
    if (!text_.empty()) {
        Text::draw(r, world, opacity);
        return;
    }
    Color3 own = color();
    // Text::draw reads color(), so the grey is set on the widget for this draw and its own colour
    // put back after.
    set_color(kPlaceholderColor);
    Text::draw(r, world, opacity);
    set_color(own);
}

}  // namespace engine
