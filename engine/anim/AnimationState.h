#pragma once
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace engine {

// Named animations on numbered tracks, timed on the seconds handed to update(). Each track plays
// one animation and may queue more; a queued one takes over when the one before it ends (for a
// loop, at the end of the cycle that was running when it was queued). A finished animation that
// does not loop holds its last frame until it is replaced or cleared.
//
// Listeners: start when an animation begins, complete at the end of every cycle (loop count from
// 1), end when it stops being the track's animation (replaced, cleared or followed by a queued
// one), event at each frame event it passes. Listeners may change the tracks; what they change
// wins over what this update would have done next.
class AnimationState {
public:
    using StartListener = std::function<void(int track, const std::string& animation)>;
    using CompleteListener = std::function<void(int track, const std::string& animation, int loop_count)>;
    using EventListener = std::function<void(int track, const std::string& animation, const FrameEvent& event)>;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    // Replaces the track's animation and drops what was queued on it. Unknown names are logged
    // once and change nothing (false).
    bool set_animation(int track, const std::string& name, bool loop);
    // Queues an animation. delay > 0: seconds after the one before it started; otherwise after
    // it ends, shifted by delay. On an empty track it starts after delay (at once when <= 0).
    bool add_animation(int track, const std::string& name, bool loop, double delay = 0);
    void clear_track(int track);
    void clear_tracks();
    void update(double dt);
    // update(dt) when it would call no listener: every track plays one animation on and none of
    // them reaches an event, a cycle's end or its own end. False, changing nothing, otherwise.
    // A piece plays one track, and this runs for every piece every frame: no call, no walk.
    bool advance_quietly(double dt) {
        if (!(dt > 0)) return true;
        if (!solo_) return advance_tracks_quietly(dt);
        if (!quiet(*solo_, solo_->time, solo_->time + dt)) return false;
        const double to = solo_->time + dt;
        if (to > solo_->time) solo_->fresh = false;
        solo_->time = to;
        return true;
    }

    // Empty when the track plays nothing.
    std::string current_animation(int track) const;
    bool is_looping(int track) const;
    double track_time(int track) const;

    void set_start_listener(StartListener f) { on_start_ = std::move(f); }
    void set_complete_listener(CompleteListener f) { on_complete_ = std::move(f); }
    void set_end_listener(StartListener f) { on_end_ = std::move(f); }
    void set_event_listener(EventListener f) { on_event_ = std::move(f); }

    // What each playing track shows now: its animation and the fraction of the cycle.
    struct Pose {
        const AnimationInfo* info;
        double u;
    };
    std::vector<Pose> poses() const;

private:
    // What a quiet frame reads comes first, in the entry's first cache line.
    struct Entry {
        const AnimationInfo* info = nullptr;
        double time = 0;
        bool loop = false;
        bool fresh = true;  // events at time 0 are still due
        double delay = 0;
        double start_at = 0;  // the previous entry's time at which this one takes over
        double wait = 0;      // queued on an empty track: seconds left before it starts
        std::string name;
    };
    using EntryPtr = std::shared_ptr<Entry>;
    struct Track {
        EntryPtr current;
        std::deque<EntryPtr> queue;
    };

    // Simulated time adds up frame steps; boundaries this close count as reached.
    static constexpr double kEps = 1e-9;
    // Whether an entry can go from one time to another without an event, a cycle's end or its own end.
    static bool quiet(const Entry& e, double from, double to) {
        const double d = e.info->duration;
        if (!e.info->events.empty() || !(d > 0)) return false;
        if (!e.loop) return !(from + kEps < d && to + kEps >= d);
        return std::floor((from + kEps) / d) == std::floor((to + kEps) / d);
    }
    bool advance_tracks_quietly(double dt);
    // A change to the tracks, listeners and nested changes included: solo_ is null while it runs
    // and true to the tracks once the outermost one ends, however it ends.
    struct Reshape {
        AnimationState& s;
        explicit Reshape(AnimationState& state) : s(state) {
            ++s.reshaping_;
            s.solo_ = nullptr;
        }
        ~Reshape() {
            if (--s.reshaping_ == 0) s.refresh_solo();
        }
        Reshape(const Reshape&) = delete;
        Reshape& operator=(const Reshape&) = delete;
    };
    void refresh_solo();
    static std::shared_ptr<Entry> make_entry(const std::string& name, const AnimationInfo* info, bool loop,
                                             double delay);
    const AnimationInfo* lookup(const std::string& name) const;
    Track* find(int track);
    const Entry* current(int track) const;
    void time_head(Track& t);
    void advance(int track, double dt);
    // Fires the events and completes between two times; false when a listener changed the track.
    bool pass(int track, const EntryPtr& e, double from, double to);
    bool still_current(int track, const EntryPtr& e);
    void begin(int track, const EntryPtr& e);
    void finish(int track, const EntryPtr& e);

    // The current entry while one track plays it with nothing queued (most pieces, every frame):
    // a quiet frame reaches it without walking the tracks.
    Entry* solo_ = nullptr;
    int reshaping_ = 0;
    std::shared_ptr<const SkeletonData> data_;
    std::map<int, Track> tracks_;
    StartListener on_start_, on_end_;
    CompleteListener on_complete_;
    EventListener on_event_;
};

}  // namespace engine
