#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Guard.h"

namespace engine {

namespace {
constexpr double kEps = 1e-9;
// Removed timers past which their gaps are closed, whatever the share.
constexpr std::size_t kGapsClosedAt = 64;

// Moves the removed entries of a list out, leaving the list whole.
template <class Entry>
std::vector<std::unique_ptr<Entry>> take_removed(std::vector<std::unique_ptr<Entry>>& list) {
    std::vector<std::unique_ptr<Entry>> kept, removed;
    kept.reserve(list.size());
    for (auto& e : list) (e->removed ? removed : kept).push_back(std::move(e));
    list.swap(kept);
    return removed;
}
}  // namespace

Scheduler::Timer& Scheduler::add_timer() {
    if (timer_count_ == chunks_.size() * kChunk) chunks_.push_back(std::make_unique<Timer[]>(kChunk));
    return timer(timer_count_++);
}

void Scheduler::close_gaps() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < timer_count_; ++i) {
        Timer& t = timer(i);
        if (t.removed) continue;
        if (kept != i) timer(kept) = std::move(t);
        ++kept;
    }
    // The places left at the end hold nothing of what went: a new timer starts from scratch.
    for (std::size_t i = kept; i < timer_count_; ++i) timer(i) = Timer{};
    timer_count_ = kept;
}

void Scheduler::remove_timer(Timer& t) {
    if (t.removed) return;
    remove(t.removed);
    auto it = timers_of_.find(t.target);
    if (it != timers_of_.end() && --it->second == 0) timers_of_.erase(it);
}

void Scheduler::schedule(const void* target, const std::string& key, Callback cb, double interval, int repeat,
                         double delay, bool paused) {
    for (std::size_t i = 0, n = has_timers(target) ? timer_count_ : 0; i < n; ++i) {
        Timer& t = timer(i);
        if (!t.removed && t.target == target && t.key == key) {
            // The running callback would be destroyed under itself, and a once entry re-armed
            // from its own callback would end right after with the new one.
            if (&t == firing_) {
                remove_timer(t);
                break;
            }
            t.cb = std::move(cb);
            t.interval = interval;
            return;
        }
    }
    Timer& t = add_timer();
    ++timers_of_[target];
    t.target = target;
    t.key = key;
    t.cb = std::move(cb);
    t.interval = interval < 0 ? 0 : interval;
    t.delay = delay;
    t.delayed = delay > 0;
    t.repeat = repeat;
    if (paused && paused_.insert(target)) pauses_changed();
}

void Scheduler::fire(Timer& t, double dt) {
    const Timer* outer = firing_;
    firing_ = &t;
    guarded(t.key.c_str(), [&] { t.cb(dt); });
    firing_ = outer;
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    if (!has_timers(target)) return;
    for (std::size_t i = 0; i < timer_count_; ++i)
        if (Timer& t = timer(i); t.target == target && t.key == key) remove_timer(t);
}

void Scheduler::unschedule_all_for(const void* target) {
    if (has_timers(target))
        for (std::size_t i = 0; i < timer_count_; ++i)
            if (Timer& t = timer(i); t.target == target) remove_timer(t);
    unschedule_update(target);
    if (paused_.erase(target)) pauses_changed();
}

bool Scheduler::is_scheduled(const void* target, const std::string& key) const {
    if (!has_timers(target)) return false;
    for (std::size_t i = 0; i < timer_count_; ++i)
        if (const Timer& t = timer(i); !t.removed && t.target == target && t.key == key) return true;
    return false;
}

std::size_t Scheduler::entry_count() const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < timer_count_; ++i) n += !timer(i).removed;
    for (auto& u : updates_) n += !u->removed;
    return n;
}

void Scheduler::schedule_update(const void* target, int priority, Callback cb, bool paused) {
    unschedule_update(target);
    auto u = std::make_unique<Update>();
    u->target = target;
    u->priority = priority;
    u->cb = std::move(cb);
    auto pos = std::upper_bound(updates_.begin(), updates_.end(), priority,
                                [](int p, const std::unique_ptr<Update>& e) { return p < e->priority; });
    updates_.insert(pos, std::move(u));
    if (paused && paused_.insert(target)) pauses_changed();
}

void Scheduler::unschedule_update(const void* target) {
    for (auto& u : updates_)
        if (u->target == target) remove(u->removed);
}

void Scheduler::pause_target(const void* target) {
    if (paused_.insert(target)) pauses_changed();
}

void Scheduler::resume_target(const void* target) {
    if (paused_.erase(target)) pauses_changed();
}
bool Scheduler::is_target_paused(const void* target) const { return paused_.contains(target); }

void Scheduler::clear() {
    for (std::size_t i = 0; i < timer_count_; ++i) remove(timer(i).removed);
    timers_of_.clear();
    for (auto& u : updates_) remove(u->removed);
    paused_.clear();
    pauses_changed();
    sweep();
}

void Scheduler::sweep() {
    if (walking_ > 0 || !has_removed_) return;
    has_removed_ = false;
    // Letting a callback go lets go of what it holds, and that may come back here (a node's
    // destructor unschedules its entries): the lists are whole before any of it runs.
    std::vector<std::unique_ptr<Update>> updates;
    if (std::any_of(updates_.begin(), updates_.end(), [](const auto& u) { return u->removed; }))
        updates = take_removed(updates_);
    std::vector<Callback> gone;
    gone.swap(gone_);
    std::size_t removed = 0;
    for (std::size_t i = 0; i < timer_count_; ++i) {
        Timer& t = timer(i);
        if (!t.removed) continue;
        ++removed;
        if (t.cb) gone.push_back(std::move(t.cb)), t.cb = nullptr;
    }
    // Closing the gaps moves every timer behind the first: only once they are a good part.
    if (removed >= kGapsClosedAt || 2 * removed >= timer_count_) close_gaps();
    updates.clear();
    gone.clear();
    if (gone_.capacity() < gone.capacity()) gone_.swap(gone);
}

void Scheduler::update(double raw_dt) {
    double dt = raw_dt * time_scale_;
    // Callbacks may add or remove entries while we run: the entries of this frame are those in
    // place now, and nothing leaves the lists before the walk ends.
    struct Walk {
        Scheduler& s;
        explicit Walk(Scheduler& s) : s(s) { ++s.walking_; }
        ~Walk() {
            --s.walking_;
            s.sweep();
        }
    } walk(*this);

    // A new update may go anywhere in its list, so this list is walked from a copy.
    std::vector<Update*> updates;
    updates.swap(walk_updates_);
    updates.clear();
    for (auto& u : updates_) updates.push_back(u.get());
    for (Update* u : updates) {
        if (u->removed || paused(u->target, u->pause)) continue;
        guarded("frame update", [&] { u->cb(dt); });
    }
    if (walk_updates_.capacity() < updates.capacity()) walk_updates_.swap(updates);

    // The timers in place now, a chunk at a time: chunks never move, and new timers go past count.
    const std::size_t count = timer_count_;
    for (std::size_t first = 0; first < count; first += kChunk) {
        Timer* chunk = chunks_[first >> kChunkBits].get();
        for (Timer* t = chunk, *end = chunk + std::min(kChunk, count - first); t != end; ++t) tick(*t, dt);
    }
}

void Scheduler::tick(Timer& t, double dt) {
    if (t.removed || paused(t.target, t.pause)) return;
    t.elapsed += dt;
    if (t.delayed) {
        if (t.elapsed + kEps < t.delay) return;
        t.elapsed -= t.delay;
        t.delayed = false;
        ++t.fired;
        fire(t, t.delay);
        if (t.repeat >= 0 && t.fired > t.repeat) remove_timer(t);
        // Ended or paused by its own callback: no second call in this frame.
        if (t.removed || paused(t.target, t.pause)) return;
    }
    if (t.interval <= 0) {
        double e = t.elapsed;
        t.elapsed = 0;
        ++t.fired;
        fire(t, e);
        if (t.repeat >= 0 && t.fired > t.repeat) remove_timer(t);
        return;
    }
    // Catch up on whole intervals, so n seconds fire an n-second entry exactly n times, up to
    // a bound a frame: past it the backlog is dropped (an interval below the precision of the
    // elapsed time would never be caught up).
    int fires = 0;
    while (!t.removed && t.elapsed + kEps >= t.interval) {
        if (fires++ == kMaxFiresPerFrame) {
            t.elapsed = std::fmod(t.elapsed, t.interval);
            break;
        }
        t.elapsed -= t.interval;
        ++t.fired;
        fire(t, t.interval);
        if (t.repeat >= 0 && t.fired > t.repeat) remove_timer(t);
        if (paused(t.target, t.pause)) break;
    }
}

}  // namespace engine
