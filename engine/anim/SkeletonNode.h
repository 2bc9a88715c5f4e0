#pragma once
#include <memory>
#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonData.h"
#include "engine/scene/Node.h"

namespace engine {

// A skeletal animation drawn as a procedural figure. Its descriptor (res/skeletons/<stem>.json)
// gives the skins and the named animations with their durations and frame events; a missing one
// gives a grey stand-in that accepts every name. Time advances on the node's own scheduler
// entry while it is in the running scene, scaled by its time scale.
class SkeletonNode : public Node {
public:
    // The skeleton data path as the game names it ("spine/normal_sugar", "spine/bushu.json"); the
    // atlas path only names the same stem and is not read. load_scale sizes the figure.
    static Ptr<SkeletonNode> create(const std::string& skeleton_path, const std::string& atlas_path = "",
                                    double load_scale = 1);
    static Ptr<SkeletonNode> create(std::shared_ptr<const SkeletonData> data, double load_scale = 1);

    explicit SkeletonNode(std::shared_ptr<const SkeletonData> data, double load_scale = 1);

    const SkeletonData& data() const { return *data_; }

    // Unknown names are logged once and change nothing (false).
    bool set_skin(const std::string& name);
    const std::string& skin() const { return skin_; }

    bool set_animation(int track, const std::string& name, bool loop);
    bool add_animation(int track, const std::string& name, bool loop, double delay = 0);
    void clear_track(int track) { state_.clear_track(track); }
    void clear_tracks() { state_.clear_tracks(); }
    std::string current_animation(int track) const { return state_.current_animation(track); }
    bool is_looping(int track) const { return state_.is_looping(track); }
    double track_time(int track) const { return state_.track_time(track); }

    void set_time_scale(double s) { time_scale_ = s < 0 ? 0 : s; }
    double time_scale() const { return time_scale_; }

    void set_start_listener(AnimationState::StartListener f) { state_.set_start_listener(std::move(f)); }
    void set_complete_listener(AnimationState::CompleteListener f) { state_.set_complete_listener(std::move(f)); }
    void set_end_listener(AnimationState::StartListener f) { state_.set_end_listener(std::move(f)); }
    void set_event_listener(AnimationState::EventListener f) { state_.set_event_listener(std::move(f)); }

    // Additive art is drawn lighter and glowing.
    void set_blend_additive(bool on) { additive_ = on; }
    bool blend_additive() const { return additive_; }

    // The figure's box in node space, centred on the node's origin.
    Rect bounding_rect() const;

    // Advances the animations by dt seconds of the node's time (before the time scale).
    void update(double dt);

    void on_enter() override;
    void draw(Renderer& r, const Affine& world, int opacity) override;

private:
    std::shared_ptr<const SkeletonData> data_;
    double time_scale_ = 1;  // beside the tracks: a frame's update reads both
    AnimationState state_;
    std::string skin_;
    double load_scale_;
    bool additive_ = false;
};

}  // namespace engine
