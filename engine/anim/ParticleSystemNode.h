#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ParticleData.h"
#include "engine/base/Random.h"
#include "engine/scene/Node.h"

namespace engine {

// A particle system drawn as dots. It starts emitting when made, emits for its duration (-1:
// until stopped), and is finished once emission is over and the last particle has died; set to
// remove itself on finish, it then leaves its parent. Time advances on the node's scheduler entry
// while it is in the running scene. Draws are seeded from the system's key, so a system replays
// the same way on every run and after every reset.
class ParticleSystemNode : public Node {
public:
    enum class PositionType {
        Free,     // particles stay where they were born when the emitter moves
        Grouped,  // particles move with the emitter
    };

    // The particle file path as the game names it ("particle/bling.plist" or its stem).
    static Ptr<ParticleSystemNode> create(const std::string& path);
    static Ptr<ParticleSystemNode> create(std::shared_ptr<const ParticleData> data, const std::string& key);

    ParticleSystemNode(std::shared_ptr<const ParticleData> data, const std::string& key);

    const ParticleData& data() const { return *data_; }

    void set_auto_remove_on_finish(bool on) { auto_remove_ = on; }
    bool auto_remove_on_finish() const { return auto_remove_; }
    // Back to its beginning: no particles, emitting again, the same draws as the first time.
    void reset_system();
    // No new particles; those alive play out.
    void stop_system() { active_ = false; }
    bool is_active() const { return active_; }
    bool is_finished() const { return !active_ && particles_.empty(); }
    std::size_t particle_count() const { return particles_.size(); }

    // Seconds of emission from the start; -1 for endless. A duration already passed stops it.
    void set_duration(double d) { duration_ = d; }
    double duration() const { return duration_; }
    void set_speed(double s) { speed_ = s; }
    double speed() const { return speed_; }
    void set_life(double l) { life_ = l < 0 ? 0 : l; }
    double life() const { return life_; }
    // Degrees counter-clockwise from +x, turned with the node.
    void set_angle(double deg) { angle_ = deg; }
    double angle() const { return angle_; }
    double emission_rate() const { return rate_; }
    void set_position_type(PositionType t) { position_type_ = t; }
    PositionType position_type() const { return position_type_; }
    void set_blend_additive(bool on) { additive_ = on; }
    bool blend_additive() const { return additive_; }

    void update(double dt);

    void on_enter() override;
    void draw(Renderer& r, const Affine& world, int opacity) override;

private:
    struct Particle {
        Vec2 pos;  // world space when free, node space when grouped
        Vec2 vel;
        double age = 0, life = 1;
        double size_from = 0, size_to = 0;
    };
    void emit(int n, const Affine& world);
    void finish();

    std::shared_ptr<const ParticleData> data_;
    uint64_t seed_;
    Random random_;
    std::vector<Particle> particles_;
    double duration_, speed_, life_, angle_, rate_;
    PositionType position_type_;
    double elapsed_ = 0, owed_ = 0;
    bool active_ = true, burst_due_ = true;
    bool auto_remove_ = false, additive_ = false, removed_ = false;
};

}  // namespace engine
