/*
 * Plays keyframed tracks on a node tree and fires named events at whole frames. Tracks are added
 * first; attach then binds each one to its node and schedules step on the root, and a track added
 * later stays unbound until the next attach. start and step move position_, pose the nodes with
 * apply_frame, which reads its values through value_at, and then call fire_events. Event handlers
 * may call back into the timeline, so a new play or jump bumps play_serial_, and the code that was
 * running sees that its saved serial is stale and stops.
 */
#include "engine/ui/Timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr const char* kTickKey = "timeline";

std::vector<double> value_at(const std::vector<Timeline::Keyframe>& frames, double f) {
    // Needs at least one keyframe, in frame order; add_track sees to both. Frames outside the keys
    // take the value of the nearer end.
    if (f <= frames.front().frame) return frames.front().value;
    for (std::size_t i = 1; i < frames.size(); ++i) {
        const auto& a = frames[i - 1];
        const auto& b = frames[i];
        if (f >= b.frame) continue;
        if (!a.tween || b.frame == a.frame) return a.value;
        double t = (f - a.frame) / (b.frame - a.frame);
        std::vector<double> v(a.value.size());
        // Keys of 0 at frame 10 and 100 at frame 20 give 50 at frame 15. A next key with fewer
        // numbers repeats its last one.
        for (std::size_t k = 0; k < v.size(); ++k) v[k] = a.value[k] + (b.value[std::min(k, b.value.size() - 1)] - a.value[k]) * t;
        return v;
    }
    return frames.back().value;
}
}  // namespace

void Timeline::add_animation(const std::string& name, int start, int end) {
    animations_.push_back({name, start, std::max(start, end)});
    duration_ = std::max(duration_, end);
}

const Timeline::Animation* Timeline::animation(const std::string& name) const {
    for (const auto& a : animations_)
        if (a.name == name) return &a;
    return nullptr;
}

void Timeline::add_track(const std::string& node, Property property, std::vector<Keyframe> frames) {
    // Empty values must go here, because value_at and apply_frame use the first number unchecked.
    frames.erase(std::remove_if(frames.begin(), frames.end(), [](const Keyframe& k) { return k.value.empty(); }),
                 frames.end());
    if (frames.empty()) return;
    std::stable_sort(frames.begin(), frames.end(), [](const Keyframe& a, const Keyframe& b) { return a.frame < b.frame; });
    duration_ = std::max(duration_, frames.back().frame);
    tracks_.push_back({node, property, std::move(frames), nullptr, false});
}

void Timeline::add_frame_event(int frame, const std::string& name) {
    events_.emplace_back(frame, name);
    std::stable_sort(events_.begin(), events_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    duration_ = std::max(duration_, frame);
}

void Timeline::attach(Node* root) {
    if (root_) root_->unschedule(kTickKey);
    root_ = root;
    if (!root) return;
    for (auto& t : tracks_) {
        t.on_root = root->name() == t.node;
        Node* n = t.on_root ? nullptr : root->find_descendant(t.node);
        if (!n && !t.on_root) log("timeline: no node \"" + t.node + "\" in the layout; its track is skipped");
        t.target = n;
    }
    root->user_value() = Value(this);
    root->schedule([this](double dt) { step(dt); }, kTickKey);
}

void Timeline::start(int from, int to, bool loop) {
    start_ = from;
    end_ = std::max(from, to);
    loop_ = loop;
    position_ = from;
    playing_ = true;
    unsigned serial = ++play_serial_;
    apply_frame(from);
    fire_events(from);
    // A one-frame play is over at once, unless a handler has already started another, whose
    // playing_ must stand.
    if (serial == play_serial_ && end_ == start_ && !loop_) playing_ = false;
}

bool Timeline::play(const std::string& name, bool loop) {
    const Animation* a = animation(name);
    if (!a) {
        log("timeline: no animation \"" + name + "\"");
        return false;
    }
    Animation copy = *a;
    start(copy.start, copy.end, loop);
    return true;
}

void Timeline::play_range(int start_frame, int end_frame, bool loop) { start(start_frame, end_frame, loop); }

void Timeline::goto_frame_and_pause(int frame) {
    // Stops a step or fire_events in progress once its handler returns. No events fire for the
    // frame jumped to.
    ++play_serial_;
    playing_ = false;
    position_ = frame;
    apply_frame(frame);
}

void Timeline::goto_frame_and_play(int frame) { start(frame, duration_, false); }

void Timeline::fire_events(int frame) {
    if (!on_event_) return;
    Ptr<Timeline> keep(this);
    unsigned serial = play_serial_;
    for (std::size_t i = 0; i < events_.size(); ++i) {
        if (events_[i].first != frame) continue;
        // Copies, since the handler may replace the callback or add events, which can move events_
        // in memory.
        auto cb = on_event_;
        std::string name = events_[i].second;
        cb(name, frame);
        if (serial != play_serial_) return;  // the handler started, paused or moved the timeline
    }
}

void Timeline::step(double dt) {
    if (!playing_) return;
    Ptr<Timeline> keep(this);
    unsigned serial = play_serial_;
    double next = position_ + dt * fps_;
    int from = static_cast<int>(std::floor(position_));
    while (true) {
        int last = static_cast<int>(std::floor(std::min(next, static_cast<double>(end_))));
        // Begins after the whole frame already reached: at 60 fps, dt 0.05 from 9.5 gives next =
        // 12.5, so 10, 11 and 12 are posed and fired before 12.5 is posed.
        for (int f = from + 1; f <= last; ++f) {
            position_ = f;
            apply_frame(f);
            fire_events(f);
            if (serial != play_serial_ || !playing_) return;
        }
        if (next < end_) {
            position_ = next;
            apply_frame(next);
            return;
        }
        // A looped range of one frame stops here too, since wrapping would never bring next below
        // end_.
        if (!loop_ || end_ == start_) {
            position_ = end_;
            playing_ = false;
            return;
        }
        // The overshoot carries over: in a loop of 0 to 30, next = 31 becomes 1, so frames 0 and 1
        // follow in this same step.
        next = start_ + (next - end_);
        position_ = start_;
        apply_frame(start_);
        fire_events(start_);
        if (serial != play_serial_) return;
        from = start_;
    }
}

void Timeline::apply_frame(double frame) {
    for (auto& t : tracks_) {
        Node* n = t.on_root ? root_ : t.target.get();
        if (!n) continue;
        auto v = value_at(t.frames, frame);
        switch (t.property) {
            case Property::Position: n->set_position(v[0], v.size() > 1 ? v[1] : n->position().y); break;
            case Property::Scale:
                n->set_scale_x(v[0]);
                n->set_scale_y(v.size() > 1 ? v[1] : v[0]);
                break;
            case Property::Rotation: n->set_rotation(v[0]); break;
            case Property::Opacity: n->set_opacity(static_cast<int>(std::lround(v[0]))); break;
            // Any nonzero value shows the node, so a tween from 1 to 0 hides it only at the last
            // key.
            case Property::Visible: n->set_visible(v[0] != 0); break;
        }
    }
}

}  // namespace engine
