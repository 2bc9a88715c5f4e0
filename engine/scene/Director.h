#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace engine {

class Backend;
class EventRouter;

// Owns the frame loop: scheduler, actions, the running scene and the backend that shows it.
// The design resolution is 1080 x 1920 with a fixed height: the visible width follows the
// window's aspect ratio.
class Director {
public:
    static Director& instance();

    Scheduler& scheduler() { return scheduler_; }
    ActionManager& action_manager() { return actions_; }
    EventRouter& event_dispatcher();

    // ---- scenes ----
    // The first scene starts at once; later ones replace the running scene at the next frame.
    void run_with_scene(Scene* scene);
    void replace_scene(Scene* scene);
    Scene* running_scene() const { return running_.get(); }
    // Removes the running scene (its exit and cleanup run) and any pending one.
    void end_scenes();
    // A node visited after the scene every frame, never replaced with it.
    void set_notification_node(Node* node);
    Node* notification_node() const { return notification_.get(); }

    // ---- geometry ----
    void set_design_resolution(const Size& design) { design_ = design; update_visible(); }
    void set_frame_size(const Size& frame) { frame_ = frame; update_visible(); }
    const Size& frame_size() const { return frame_; }
    Size visible_size() const { return visible_; }

    // ---- time ----
    // One to a thousand frames a second; anything else throws std::invalid_argument (a frame of
    // no time never advances, one of ages overflows the clock).
    void set_animation_interval(double seconds);
    double animation_interval() const { return interval_; }
    double total_time() const { return total_time_; }
    unsigned long frames() const { return frames_; }

    // ---- the main thread's queue ----
    // Runs the task on the main thread at the start of the next frame; the one way a worker
    // hands a result back. Safe from any thread.
    void post(std::function<void()> task);

    // ---- loop ----
    void set_backend(std::shared_ptr<Backend> backend) { backend_ = std::move(backend); }
    Backend* backend() const { return backend_.get(); }
    // One frame of simulated time: scene switch, scheduler and actions, world, drawing, pool drain.
    void step(double dt);
    // Steps at the frame interval until the backend asks to quit or end() is called; sleeps to
    // the interval when the backend runs in real time.
    void main_loop();
    void end() { quit_ = true; }
    // Drops every scene, scheduler entry and action (tests start each case from nothing).
    void reset();

private:
    Director();
    ~Director();
    // Lets go of every timer, update and action; the lists stay whole while what their callbacks
    // own goes, so a node that unschedules itself as it goes finds nothing half taken apart.
    void drop_entries();
    void update_visible();
    void switch_scene();
    void run_posted();

    Scheduler scheduler_;
    ActionManager actions_;
    std::unique_ptr<EventRouter> events_;
    Ptr<Scene> running_, next_;
    Ptr<Node> notification_;
    Size design_{1080, 1920};
    Size frame_{1080, 1920};
    Size visible_{1080, 1920};
    double interval_ = 1.0 / 60;
    double total_time_ = 0;
    unsigned long frames_ = 0;
    bool quit_ = false;
    std::shared_ptr<Backend> backend_;
    std::mutex posted_mutex_;
    std::vector<std::function<void()>> posted_;
};

}  // namespace engine
