#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

// The animation of a layout: keyframes of its named nodes on one frame axis, named animations
// (frame ranges), and frame events. Runs on the layout's root, which keeps it.
//
//   layout.timeline->set_frame_event_callback([](const std::string& e, int) { ... });
//   layout.timeline->play("common_popup_in", false);
//
// Frames advance at fps with the root's scheduler; every whole frame passed poses the nodes and
// fires its events in order. Events of the first frame of a play fire when it starts.
class Timeline : public Ref {
public:
    enum class Property { Position, Scale, Rotation, Opacity, Visible };
    struct Keyframe {
        int frame = 0;
        std::vector<double> value;  // x, y for position and scale; one number otherwise
        bool tween = true;          // false: holds its value until the next keyframe
    };
    struct Animation {
        std::string name;
        int start = 0, end = 0;
    };
    using FrameEventCallback = std::function<void(const std::string& name, int frame)>;

    static constexpr double kDefaultFps = 60;

    static Ptr<Timeline> create() { return make<Timeline>(); }

    void set_fps(double fps) { fps_ = fps > 0 ? fps : kDefaultFps; }
    double fps() const { return fps_; }
    void add_animation(const std::string& name, int start, int end);
    const Animation* animation(const std::string& name) const;
    bool has_animation(const std::string& name) const { return animation(name) != nullptr; }
    void add_track(const std::string& node, Property property, std::vector<Keyframe> frames);
    void add_frame_event(int frame, const std::string& name);
    // The last frame that any keyframe, event or animation names.
    int duration() const { return duration_; }

    // Finds the tracks' nodes below root by name and runs on root's scheduler; root keeps the
    // timeline. Tracks whose node is missing are logged once and skipped.
    void attach(Node* root);
    Node* root() const { return root_; }

    // Plays a named animation once or looped; an unknown name is logged and changes nothing.
    bool play(const std::string& name, bool loop);
    void play_range(int start, int end, bool loop);
    void goto_frame_and_pause(int frame);
    // Plays from the frame to the timeline's last frame, once.
    void goto_frame_and_play(int frame);
    void pause() { playing_ = false; }
    void resume() { playing_ = true; }
    bool is_playing() const { return playing_; }
    int current_frame() const { return static_cast<int>(position_); }
    void set_frame_event_callback(FrameEventCallback cb) { on_event_ = std::move(cb); }

    // Advances by dt seconds (the root's scheduler calls it every frame).
    void step(double dt);
    // Poses every tracked node as at the frame.
    void apply_frame(double frame);

private:
    struct Track {
        std::string node;
        Property property;
        std::vector<Keyframe> frames;
        Ptr<Node> target;  // a node below the root; the root itself is never held (it holds us)
        bool on_root = false;
    };
    void fire_events(int frame);
    void start(int from, int to, bool loop);

    double fps_ = kDefaultFps;
    std::vector<Animation> animations_;
    std::vector<Track> tracks_;
    std::vector<std::pair<int, std::string>> events_;
    int duration_ = 0;
    Node* root_ = nullptr;  // the root keeps the timeline, never the other way round
    double position_ = 0;
    int start_ = 0, end_ = 0;
    bool loop_ = false, playing_ = false;
    unsigned play_serial_ = 0;  // bumped by every play: an event handler may start another one
    FrameEventCallback on_event_;
};

}  // namespace engine
