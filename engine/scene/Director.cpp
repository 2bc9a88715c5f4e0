/*
 * Runs the frame: posted tasks, a pending scene switch, the scheduler with the actions hung on it,
 * the world step, drawing and the pool drain, in that order. A replacement scene waits in next_
 * until a step picks it up, so the running scene is not swapped in the middle of its own update.
 * Other threads reach this state through posted_, which is touched under its mutex.
 */
#include "engine/scene/Director.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>

#include "engine/base/Guard.h"
#include "engine/events/EventRouter.h"
#include "engine/platform/Backend.h"

namespace engine {

namespace {
// Actions advance before any timer of the same frame.
constexpr int kActionPriority = -1000000;
}

Director& Director::instance() {
    static Director d;
    return d;
}

Director::Director() : events_(std::make_unique<EventRouter>()) {
    // The action manager is an ordinary scheduler entry, so clearing the scheduler drops it too;
    // reset has to register it again.
    scheduler_.schedule_update(&actions_, kActionPriority, [this](double dt) { actions_.update(dt); });
}

// A bolt still flying at the end of the process holds its particle system in a timer.
Director::~Director() { drop_entries(); }

void Director::drop_entries() {
    scheduler_.clear();
    actions_.clear();
}

EventRouter& Director::event_dispatcher() { return *events_; }

void Director::set_animation_interval(double seconds) {
    // Written as a negated range so that NaN, which fails every comparison, is refused as well.
    if (!(seconds >= 0.001 && seconds <= 1)) {
        char text[96];
        std::snprintf(text, sizeof text, "Director: a frame interval of %g s is not from 1/1000 to 1 s", seconds);
        throw std::invalid_argument(text);
    }
    interval_ = seconds;
}

void Director::update_visible() {
    // Fixed height: the design height fills the frame, the width follows the aspect ratio.
    double scale = frame_.height / design_.height;
    // A 1000 x 1000 frame over a 1080 x 1920 design has scale 0.52 and shows 1920 x 1920 units.
    visible_ = Size(frame_.width / scale, design_.height);
}

void Director::run_with_scene(Scene* scene) {
    if (!running_) {
        running_ = scene;
        if (running_) running_->on_enter();
    } else {
        replace_scene(scene);
    }
}

// The last call before the switch wins; null withdraws a pending scene and keeps the running one.
void Director::replace_scene(Scene* scene) { next_ = scene; }

void Director::switch_scene() {
    if (!next_) return;
    // Holds the outgoing scene through its exit and cleanup. By then running_ is already the new
    // scene and next_ is empty, so a replacement asked for in these callbacks survives until the
    // next frame.
    Ptr<Scene> old = running_;
    running_ = next_;
    next_ = nullptr;
    if (old) {
        guarded("scene exit", [&] { old->on_exit(); });
        guarded("scene cleanup", [&] { old->cleanup(); });
    }
    guarded("scene enter", [&] { running_->on_enter(); });
}

void Director::end_scenes() {
    next_ = nullptr;
    if (running_) {
        Ptr<Scene> old = running_;
        running_ = nullptr;
        guarded("scene exit", [&] { old->on_exit(); });
        guarded("scene cleanup", [&] { old->cleanup(); });
    }
}

void Director::set_notification_node(Node* node) {
    if (notification_) {
        notification_->on_exit();
        notification_->cleanup();
    }
    notification_ = node;
    if (notification_) notification_->on_enter();
}

void Director::post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(posted_mutex_);
    posted_.push_back(std::move(task));
}

void Director::run_posted() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(posted_mutex_);
        // Tasks run outside the lock, so one may post another without a deadlock; that one waits
        // for the next frame.
        tasks.swap(posted_);
    }
    for (auto& task : tasks) guarded("posted task", task);
}

void Director::step(double dt) {
    run_posted();
    switch_scene();
    scheduler_.update(dt);
    if (running_) {
        // Keeps the scene alive should its own world step end it.
        Ptr<Scene> scene = running_;
        guarded("world step", [&] { scene->step_world(dt * scheduler_.time_scale()); });
    }
    if (backend_) guarded("render", [&] { backend_->render(running_.get(), notification_.get()); });
    total_time_ += dt;
    ++frames_;
    ReleasePool::instance().drain();
}

void Director::main_loop() {
    using clock = std::chrono::steady_clock;
    quit_ = false;
    auto next = clock::now();
    while (!quit_) {
        if (backend_) {
            backend_->poll_events();
            if (backend_->quit_requested()) break;
        }
        step(interval_);
        if (backend_ && backend_->real_time()) {
            // Counts from the last deadline rather than from now, so small oversleeps do not add
            // up.
            next += std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(interval_));
            auto now = clock::now();
            if (next > now) std::this_thread::sleep_until(next);
            else next = now;  // fell behind: do not try to catch up with a burst of frames
        }
    }
}

void Director::reset() {
    // Scenes and the notification node leave first, so tasks, timers or actions that their exits
    // add are still swept up below.
    end_scenes();
    set_notification_node(nullptr);
    ReleasePool::instance().drain();
    events_->clear();
    {
        std::lock_guard<std::mutex> lock(posted_mutex_);
        posted_.clear();
    }
    drop_entries();
    scheduler_.schedule_update(&actions_, kActionPriority, [this](double dt) { actions_.update(dt); });
    scheduler_.set_time_scale(1);
    interval_ = 1.0 / 60;
    total_time_ = 0;
    frames_ = 0;
    quit_ = false;
}

}  // namespace engine
