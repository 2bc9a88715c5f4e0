#include "TouchRecorder.h"

#include <algorithm>

#include "UiInspector.h"
#include "engine/base/Log.h"
#include "engine/events/EventRouter.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/ui/Widget.h"

namespace {
// The topmost widget that a touch at p lands on.
const engine::Widget* topmost_at(const std::vector<UiInspector::Entry>& entries, const engine::Vec2& p) {
    for (const UiInspector::Entry& e : entries)
        if (e.widget->hit_test(p)) return e.widget;
    return nullptr;
}
}  // namespace

TouchRecorder::TouchRecorder(std::function<double()> clock) : clock_(std::move(clock)), node_(engine::Node::create()) {
    engine::TouchListener listener;
    listener.swallow = false;
    listener.on_began = [this](const engine::Touch& t) {
        stroke_.clear();
        pressed_name_.clear();
        // The topmost widget under the finger, and which of its name it is. A tap by name
        // replays at the widget's centre, so only a widget that its centre lands on is named.
        std::vector<std::string> seen;
        const auto entries = UiInspector::widgets();
        for (const UiInspector::Entry& e : entries) {
            seen.push_back(e.name);
            if (!e.widget->hit_test(t.location)) continue;
            if (!e.name.empty() && topmost_at(entries, e.centre) == e.widget) {
                pressed_name_ = e.name;
                pressed_index_ = static_cast<int>(std::count(seen.begin(), seen.end(), e.name));
            }
            break;
        }
        note(TouchScript::Kind::Down, t.location);
        return true;
    };
    listener.on_moved = [this](const engine::Touch& t) { note(TouchScript::Kind::Move, t.location); };
    listener.on_ended = [this](const engine::Touch& t) { end_stroke(t.location, false); };
    listener.on_cancelled = [this](const engine::Touch& t) { end_stroke(t.location, true); };
    auto& events = engine::Director::instance().event_dispatcher();
    events.add_touch_listener(node_.get(), std::move(listener));
    events.set_key_observer([this](const std::string& key, const std::string& text) {
        TouchScript::Touch t{clock_(), key == "text" ? TouchScript::Kind::Text : TouchScript::Kind::Key, {}, key};
        if (key == "text") t.item = text;
        add(t);
    });
}

TouchRecorder::~TouchRecorder() {
    engine::Director::instance().event_dispatcher().set_key_observer(nullptr);
    node_->remove_from_parent();
}

void TouchRecorder::attach(engine::Node* scene) {
    node_->remove_from_parent();
    if (scene) scene->add_child(node_.get(), kZOrder);
}

void TouchRecorder::note_item(const TouchScript::Touch& line) { add({clock_(), line.kind, {}, line.item}); }

void TouchRecorder::add(const TouchScript::Touch& line) {
    // A stroke is written when it ends: what comes during it goes in its place, so that the
    // script keeps the order of the session (a replay refuses a line older than the one above).
    if (stroke_.empty()) script_.add(line);
    else stroke_.push_back(line);
}

void TouchRecorder::note(TouchScript::Kind kind, const engine::Vec2& p) { stroke_.push_back({clock_(), kind, p}); }

void TouchRecorder::end_stroke(const engine::Vec2& p, bool cancelled) {
    note(cancelled ? TouchScript::Kind::Cancel : TouchScript::Kind::Up, p);
    // A tap by name replays as a press and release at one instant: a press held over frames
    // replays as it was made, since a button acts on its release and a dialog may close on the
    // press.
    bool tap = !cancelled && !pressed_name_.empty();
    for (const auto& t : stroke_)
        tap = tap && (t.kind == TouchScript::Kind::Down || t.kind == TouchScript::Kind::Move || t.kind == TouchScript::Kind::Up) &&
              t.time == stroke_.front().time && (t.location - stroke_.front().location).length() <= kTapSlop;
    // A release off the widget cancels its press, while a tap by name would press it.
    if (tap) {
        const auto pressed = UiInspector::find(pressed_name_, pressed_index_);
        tap = pressed && pressed->widget->hit_test(p);
    }
    if (tap) {
        TouchScript::Touch t{stroke_.front().time, TouchScript::Kind::Tap, {}, pressed_name_};
        t.index = pressed_index_;
        script_.add(t);
    } else {
        for (const auto& t : stroke_) script_.add(t);
    }
    stroke_.clear();
}

bool TouchRecorder::save(const std::string& file) const {
    // A touch still held as the session ends is written as far as it went, with what came
    // during it.
    TouchScript whole = script_;
    for (const auto& t : stroke_) whole.add(t);
    if (engine::FileUtils::write_file_atomic(file, whole.text())) return true;
    engine::log("touch recorder: cannot write " + file);
    return false;
}
