#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/PointerSet.h"

namespace engine {

// Timers on simulated time. Entries belong to a target (any pointer) and a key; a paused target's
// entries do not advance. Every callback runs guarded: an exception is logged and the frame goes on.
class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Passes one repeating entry may make in one frame; the backlog past them is dropped.
    static constexpr int kMaxFiresPerFrame = 10000;
    using Callback = std::function<void(double)>;
    static constexpr int kForever = -1;

    // interval 0: every frame. repeat kForever, else the callback runs repeat + 1 times.
    // Scheduling an existing (target, key) replaces its interval and callback; from inside that
    // entry's own callback it ends the entry and starts a new one with all of the new settings.
    void schedule(const void* target, const std::string& key, Callback cb, double interval = 0,
                  int repeat = kForever, double delay = 0, bool paused = false);
    void unschedule(const void* target, const std::string& key);
    void unschedule_all_for(const void* target);
    bool is_scheduled(const void* target, const std::string& key) const;
    // Timers and per-frame updates in place (what a finished screen or level must not leave).
    std::size_t entry_count() const;

    // Per-frame updates run before timers, lowest priority first.
    void schedule_update(const void* target, int priority, Callback cb, bool paused = false);
    void unschedule_update(const void* target);

    void pause_target(const void* target);
    void resume_target(const void* target);
    bool is_target_paused(const void* target) const;

    // Scales every dt handed to callbacks (1 = real speed).
    void set_time_scale(double s) { time_scale_ = s; }
    double time_scale() const { return time_scale_; }

    void update(double dt);
    // Drops every entry and pause, also from inside a callback of update().
    void clear();

private:
    // Whether an entry's target is paused, looked up again only after the paused set changed.
    struct PauseCache {
        unsigned epoch = 0;
        bool paused = false;
    };
    // What the frame's walk reads comes first.
    struct Timer {
        Callback cb;
        double elapsed = 0, interval = 0;
        int repeat = kForever, fired = 0;
        PauseCache pause;
        bool removed = false, delayed = false;
        const void* target = nullptr;
        double delay = 0;
        std::string key;
    };
    struct Update {
        const void* target;
        int priority;
        Callback cb;
        bool removed = false;
        PauseCache pause;
    };
    // Entries leave the lists only when no update() walks them, so an entry stays in place (and
    // alive) while its own callback runs; new timers go to the end and wait for the next frame.
    // Timers lie side by side in the order of the walk, in chunks that never move as the list
    // grows; a removed one lets its callback go at once but keeps its place until enough have
    // gone to make closing the gaps worth it.
    static constexpr std::size_t kChunkBits = 6, kChunk = std::size_t{1} << kChunkBits;
    std::vector<std::unique_ptr<Timer[]>> chunks_;
    std::size_t timer_count_ = 0;
    Timer& timer(std::size_t i) const { return chunks_[i >> kChunkBits][i & (kChunk - 1)]; }
    Timer& add_timer();
    void close_gaps();
    // Live timers a target has: a node's cleanup asks for its own, and most nodes have none, so
    // the lookups by target walk the list only for a target that has some.
    std::unordered_map<const void*, std::size_t> timers_of_;
    bool has_timers(const void* target) const { return timers_of_.count(target) != 0; }
    void remove_timer(Timer& t);
    // Runs a timer's callback, which stays in place and untouched until it returns.
    void fire(Timer& t, double dt);
    // One timer's part of a frame: its delay, then its calls due.
    void tick(Timer& t, double dt);
    const Timer* firing_ = nullptr;
    std::vector<std::unique_ptr<Update>> updates_;
    std::vector<Update*> walk_updates_;  // kept to spare an allocation a frame
    std::vector<Callback> gone_;         // the same for the callbacks a sweep lets go
    PointerSet paused_;
    unsigned pause_epoch_ = 1;  // changes with paused_
    int walking_ = 0;
    bool has_removed_ = false;
    double time_scale_ = 1;
    bool paused(const void* target) const { return !paused_.empty() && paused_.contains(target); }
    bool paused(const void* target, PauseCache& c) const {
        if (c.epoch != pause_epoch_) c = {pause_epoch_, paused(target)};
        return c.paused;
    }
    void pauses_changed() { ++pause_epoch_; }
    void remove(bool& removed) {
        removed = true;
        has_removed_ = true;
    }
    void sweep();
};

}  // namespace engine
