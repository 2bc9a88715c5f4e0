/*
 * Plays queued animations on numbered tracks and tells listeners about their progress. update()
 * gives each track to advance(), which moves the current entry's time, lets pass() fire what lies
 * between the old and the new time, and swaps in the head of the queue once its start_at is
 * reached. Listeners may change the tracks from inside a call, so the code checks through
 * still_current() whether its entry is still in place before it goes on. Changes run under a
 * Reshape, which keeps solo_ null until the outermost one ends.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Listeners that keep queueing cannot hold one update for ever.
constexpr int kMaxTakeovers = 64;
}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

const AnimationInfo* AnimationState::lookup(const std::string& name) const {
    const AnimationInfo* info = data_->animation(name);
    if (!info) data_->warn_unknown("animation", name);
    return info;
}

AnimationState::Track* AnimationState::find(int track) {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? nullptr : &it->second;
}

const AnimationState::Entry* AnimationState::current(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? nullptr : it->second.current.get();
}

bool AnimationState::still_current(int track, const EntryPtr& e) {
    // Compares the pointer, not the name: playing the same animation again makes a new entry, and
    // the old one no longer counts as current.
    Track* t = find(track);
    return t && t->current == e;
}

void AnimationState::begin(int track, const EntryPtr& e) {
    // Calls a copy of the listener, so a listener that installs another one while it runs does not
    // destroy itself.
    if (auto f = on_start_) f(track, e->name);
}

void AnimationState::finish(int track, const EntryPtr& e) {
    if (auto f = on_end_) f(track, e->name);
}

std::shared_ptr<AnimationState::Entry> AnimationState::make_entry(const std::string& name, const AnimationInfo* info,
                                                                bool loop, double delay) {
    auto e = std::make_shared<Entry>();
    e->info = info;
    e->loop = loop;
    e->delay = delay;
    e->name = name;
    return e;
}

void AnimationState::refresh_solo() {
    solo_ = nullptr;
    // solo_ needs exactly one track, playing, with an empty queue: the quiet path does not look at
    // start_at and would run past a takeover.
    if (tracks_.size() != 1) return;
    const Track& t = tracks_.begin()->second;
    if (t.current && t.queue.empty()) solo_ = t.current.get();
}

bool AnimationState::set_animation(int track, const std::string& name, bool loop) {
    const AnimationInfo* info = lookup(name);
    if (!info) return false;
    Reshape reshape(*this);
    Track& t = tracks_[track];
    EntryPtr old = t.current;
    auto e = make_entry(name, info, loop, 0);
    t.queue.clear();
    t.current = e;
    // The new entry is in place before the end listener runs, so that listener sees the new state;
    // if it replaces e in turn, the start of e is not announced.
    if (old) finish(track, old);
    if (still_current(track, e)) begin(track, e);
    return true;
}

bool AnimationState::add_animation(int track, const std::string& name, bool loop, double delay) {
    const AnimationInfo* info = lookup(name);
    if (!info) return false;
    Reshape reshape(*this);
    Track& t = tracks_[track];
    auto e = make_entry(name, info, loop, delay);
    if (!t.current && t.queue.empty()) {
        if (delay <= 0) {
            t.current = e;
            begin(track, e);
            return true;
        }
        // No earlier entry can give a start_at here, so advance() counts this wait down instead.
        e->wait = delay;
    }
    t.queue.push_back(e);
    // Only the head of the queue carries a start_at; those behind it are timed when they move up
    // and the entry before them is current.
    if (t.queue.size() == 1 && t.current) time_head(t);
    return true;
}

void AnimationState::time_head(Track& t) {
    Entry& head = *t.queue.front();
    const Entry& cur = *t.current;
    if (head.delay > 0) {
        head.start_at = head.delay;
        return;
    }
    double d = cur.info->duration;
    // A loop ends with its running cycle: d = 2 and time = 5 give 2 * (2 + 1) = 6, and a delay of
    // -0.5 then makes start_at 5.5. A single play already past its end gives cur.time, so with
    // delay 0 the takeover is due at once.
    double end = cur.loop ? d * (std::floor((cur.time + kEps) / d) + 1) : std::max(d, cur.time);
    head.start_at = end + head.delay;
}

void AnimationState::clear_track(int track) {
    auto it = tracks_.find(track);
    if (it == tracks_.end()) return;
    Reshape reshape(*this);
    // The shared pointer keeps the entry alive past erase(), as the end listener still needs its
    // name.
    EntryPtr old = it->second.current;
    tracks_.erase(it);
    if (old) finish(track, old);
}

void AnimationState::clear_tracks() {
    // The ids are copied first because clear_track() erases from the map and end listeners may add
    // to it.
    std::vector<int> ids;
    for (auto& [id, t] : tracks_) ids.push_back(id);
    for (int id : ids) clear_track(id);
}

void AnimationState::update(double dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0)) return;
    Reshape reshape(*this);
    // The tracks as they are now: advancing one may start or end others. A skeleton has a few,
    // so the list is made without an allocation every frame.
    constexpr std::size_t kFew = 8;
    if (tracks_.size() <= kFew) {
        int ids[kFew];
        std::size_t n = 0;
        for (auto& [id, t] : tracks_) ids[n++] = id;
        for (std::size_t i = 0; i < n; ++i) advance(ids[i], dt);
        return;
    }
    std::vector<int> ids;
    for (auto& [id, t] : tracks_) ids.push_back(id);
    for (int id : ids) advance(id, dt);
}

bool AnimationState::advance_tracks_quietly(double dt) {
    auto plays_quietly = [dt](const Track& t) {
        return t.current && t.queue.empty() && quiet(*t.current, t.current->time, t.current->time + dt);
    };
    auto play_on = [dt](Track& t) {
        Entry& e = *t.current;
        const double to = e.time + dt;
        // A dt too small to change the sum leaves fresh set, just as pass() does when to <= from,
        // so events at time 0 stay due.
        if (to > e.time) e.fresh = false;
        e.time = to;
    };
    if (tracks_.size() == 1) return false;  // nothing playing, or something queued
    // Every track is checked before the first one moves, so a false result leaves all times as
    // they were.
    for (auto& [id, t] : tracks_)
        if (!plays_quietly(t)) return false;
    for (auto& [id, t] : tracks_) play_on(t);
    return true;
}

void AnimationState::advance(int track, double dt) {
    // Most frames of a track: one animation playing on with nothing due, which the walk below
    // would only time.
    if (Track* t = find(track); t && t->current && t->queue.empty()) {
        Entry& e = *t->current;
        const double from = e.time, to = from + dt;
        if (quiet(e, from, to)) {
            e.time = to;
            if (to > from) e.fresh = false;
            return;
        }
    }
    double left = dt;
    for (int round = 0; round < kMaxTakeovers; ++round) {
        Track* t = find(track);
        if (!t) return;
        if (!t->current) {
            if (t->queue.empty()) {
                tracks_.erase(track);
                return;
            }
            EntryPtr head = t->queue.front();
            if (head->wait > left + kEps) {
                head->wait -= left;
                return;
            }
            // What exceeds the wait is played by the new entry in the next round: wait 0.2 with
            // left 0.5 leaves 0.3.
            left = std::max(0.0, left - head->wait);
            head->wait = 0;
            t->queue.pop_front();
            t->current = head;
            if (!t->queue.empty()) time_head(*t);
            begin(track, head);
            if (!still_current(track, head)) return;
            continue;
        }
        EntryPtr cur = t->current;
        EntryPtr head = t->queue.empty() ? nullptr : t->queue.front();
        double step = left;
        bool takeover = false;
        if (head) {
            // With start_at 2, time 1.9 and left 0.25, the step is cut to 0.1 and 0.15 remains for
            // the next entry. A start_at already passed gives a step of 0.
            double until = head->start_at - cur->time;
            if (until <= step + kEps) {
                step = std::max(0.0, until);
                takeover = true;
            }
        }
        double from = cur->time;
        cur->time += step;
        left = std::max(0.0, left - step);
        // Runs before the swap, so events and completes up to the takeover are reported while cur
        // is still the track's animation.
        if (!pass(track, cur, from, cur->time) || !takeover) return;
        t = find(track);
        if (!t || t->queue.empty() || t->queue.front() != head) return;
        t->queue.pop_front();
        t->current = head;
        if (!t->queue.empty()) time_head(*t);
        finish(track, cur);
        if (!still_current(track, head)) return;
        begin(track, head);
        if (!still_current(track, head)) return;
    }
}

bool AnimationState::pass(int track, const EntryPtr& e, double from, double to) {
    if (to <= from) return true;
    bool fresh = e->fresh;
    e->fresh = false;
    double d = e->info->duration;
    // Frame events in (lo, hi] of one cycle; [lo, hi] when the cycle starts inside this step.
    auto events = [&](double lo, double hi, bool from_start) {
        for (const FrameEvent& ev : e->info->events) {
            bool after = from_start ? ev.time >= lo - kEps : ev.time > lo + kEps;
            if (!after || ev.time > hi + kEps) continue;
            if (auto f = on_event_) f(track, e->name, ev);
            if (!still_current(track, e)) return false;
        }
        return true;
    };
    auto complete = [&](int loops) {
        if (auto f = on_complete_) f(track, e->name, loops);
        return still_current(track, e);
    };
    if (!e->loop) {
        if (!events(from, std::min(to, d), fresh)) return false;
        // Only the step that crosses d completes; later steps begin at or past d, so a held last
        // frame stays silent.
        if (from + kEps < d && to + kEps >= d) return complete(1);
        return true;
    }
    long first = static_cast<long>(std::floor((from + kEps) / d));
    long last = static_cast<long>(std::floor((to + kEps) / d));
    // With d = 1, from 0.8 and to 2.3, k runs from 0 to 2: events in (0.8, 1], then [0, 1], then
    // [0, 0.3], with complete(1) and complete(2) fired between them.
    for (long k = first; k <= last; ++k) {
        double base = k * d;
        bool from_start = k > first || fresh;
        double lo = k > first ? 0 : from - base;
        if (!events(lo, std::min(to - base, d), from_start)) return false;
        if (k < last && !complete(static_cast<int>(k + 1))) return false;
    }
    return true;
}

std::string AnimationState::current_animation(int track) const {
    const Entry* e = current(track);
    return e ? e->name : std::string();
}

bool AnimationState::is_looping(int track) const {
    const Entry* e = current(track);
    return e && e->loop;
}

double AnimationState::track_time(int track) const {
    const Entry* e = current(track);
    return e ? e->time : 0;
}

std::vector<AnimationState::Pose> AnimationState::poses() const {
    std::vector<Pose> out;
    for (auto& [id, t] : tracks_) {
        if (!t.current) continue;
        const Entry& e = *t.current;
        double d = e.info->duration;
        // A loop at time 5 with d = 2 gives 0.5; a single play stops at 1, which holds its last
        // frame.
        double u = e.loop ? std::fmod(e.time, d) / d : std::min(e.time / d, 1.0);
        out.push_back({e.info, u});
    }
    return out;
}

}  // namespace engine
