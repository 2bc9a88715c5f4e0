/*
 * Runs one particle system as a scene node. on_enter() schedules update(), which moves and expires
 * particles and calls emit() for new ones, and draw() paints them as circles. In free mode
 * particles are stored in world coordinates and stay behind when the node moves; in grouped mode
 * they are stored in node coordinates and transformed on drawing. emit(), update() and draw() must
 * agree on this choice. A finished system may remove itself from its parent, and reset_system()
 * makes it ready to run again.
 */
#include "engine/anim/ParticleSystemNode.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/anim/Descriptor.h"
#include "engine/scene/Renderer.h"

namespace engine {

namespace {

// A double, because std::min needs both arguments to have the same type as owed_.
constexpr double kMaxEmitPerStep = 10000;
const char* kTick = "particles";

double world_scale(const Affine& t) { return std::sqrt(std::abs(t.a * t.d - t.b * t.c)); }

// Expects u in 0..1, which draw() ensures by clamping; a value outside could leave the byte range.
unsigned char lerp_byte(unsigned char a, unsigned char b, double u) {
    return static_cast<unsigned char>(std::lround(a + (b - a) * u));
}
}  // namespace

Ptr<ParticleSystemNode> ParticleSystemNode::create(const std::string& path) {
    return make<ParticleSystemNode>(ParticleData::load(path), descriptor_stem(path));
}

Ptr<ParticleSystemNode> ParticleSystemNode::create(std::shared_ptr<const ParticleData> data, const std::string& key) {
    return make<ParticleSystemNode>(std::move(data), key);
}

ParticleSystemNode::ParticleSystemNode(std::shared_ptr<const ParticleData> data, const std::string& key)
    : data_(data ? std::move(data) : ParticleData::make_stand_in(key)),
      seed_(stable_hash(key)),
      random_(seed_),
      duration_(data_->duration),
      speed_(data_->speed),
      life_(data_->life),
      angle_(data_->angle),
      rate_(data_->emission_rate()),
      position_type_(data_->grouped ? PositionType::Grouped : PositionType::Free) {}

// Seeding again with the same value restarts the random sequence, so a replay draws the same
// numbers as the first run. Clearing removed_ lets update() work again after finish().
void ParticleSystemNode::reset_system() {
    random_.seed_with(seed_);
    particles_.clear();
    elapsed_ = 0;
    owed_ = 0;
    active_ = true;
    burst_due_ = true;
    removed_ = false;
}

void ParticleSystemNode::on_enter() {
    Node::on_enter();
    // Leaving for good drops the entry, and a pooled system comes back: schedule it again.
    schedule([this](double dt) { update(dt); }, kTick);
}

void ParticleSystemNode::emit(int n, const Affine& world) {
    const ParticleData& d = *data_;
    bool free = position_type_ == PositionType::Free;
    double turn = std::atan2(world.b, world.a);  // the node's world rotation, counter-clockwise
    double scale = free ? world_scale(world) : 1;
    // Stretches a random number from 0..1 to -half..half. The number and order of these draws
    // shape the whole sequence, so an added draw changes the particles after it.
    auto spread = [this](double half) { return (random_.next_double() * 2 - 1) * half; };
    // Particles over the limit are dropped, not postponed, since update() has already taken them
    // off owed_.
    for (int i = 0; i < n && static_cast<int>(particles_.size()) < d.count; ++i) {
        Particle p;
        Vec2 offset(spread(d.position_var.x), spread(d.position_var.y));
        p.pos = free ? world.apply(offset) : offset;
        // The spread is the full fan, so half of it goes to each side: angle 90 with spread 60
        // gives 60 to 120 degrees. Free particles get the node's rotation now because draw() will
        // not transform them.
        double a = (angle_ + spread(d.spread / 2)) * M_PI / 180 + (free ? turn : 0);
        double v = (speed_ + spread(d.speed_var)) * scale;
        p.vel = Vec2(v * std::cos(a), v * std::sin(a));
        // The lower bound keeps the division by life in draw() away from zero.
        p.life = std::max(0.01, life_ + spread(d.life_var));
        p.size_from = std::max(0.0, d.size + spread(d.size_var)) * scale;
        p.size_to = d.size_end * scale;
        particles_.push_back(p);
    }
}

void ParticleSystemNode::update(double dt) {
    if (removed_) return;
    // A finished system that stays on its parent waits for a reset: nothing to move or emit.
    if (is_finished()) {
        if (auto_remove_) finish();
        return;
    }
    const ParticleData& d = *data_;
    const bool free = position_type_ == PositionType::Free;
    // The walk up to the root is made once a frame, for the scale and for the new particles.
    std::optional<Affine> world;
    // Grouped systems that have stopped emitting need no transform. The dereferences below are
    // valid only under these same two conditions.
    if (free || active_) world = node_to_world();
    double gscale = free ? world_scale(*world) : 1;
    // Existing particles age and expire before new ones are emitted, which frees places under the
    // count limit and lets new ones be drawn first at age 0.
    for (auto& p : particles_) {
        p.age += dt;
        p.vel += d.gravity * (dt * gscale);
        p.pos += p.vel * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());
    if (active_) {
        // Comes before the duration check, so even a system with duration 0 gets its burst.
        if (burst_due_) emit(d.burst, *world);
        burst_due_ = false;
        elapsed_ += dt;
        // A negative duration never ends. The small margin keeps rounding in the summed steps from
        // stopping emission a frame early.
        if (duration_ >= 0 && elapsed_ > duration_ + 1e-9) {
            active_ = false;
        } else {
            owed_ += rate_ * dt;
            // A rate beyond any screen is capped before the cast.
            const int n = static_cast<int>(std::min(owed_, kMaxEmitPerStep));
            // The fraction carries over, so slow rates come out right: 50 per second at 1/60 s
            // owes 0.83, emits none, then owes 1.67 and emits one.
            owed_ -= n;
            emit(n, *world);
        }
    }
    if (is_finished() && auto_remove_) finish();
}

void ParticleSystemNode::finish() {
    // Set before the removal so that a further update() does nothing until reset_system() clears
    // it.
    removed_ = true;
    // Alive until the frame ends: this runs inside the node's own scheduler entry.
    retain();
    autorelease();
    remove_from_parent();
}

void ParticleSystemNode::draw(Renderer& r, const Affine& world, int opacity) {
    const ParticleData& d = *data_;
    bool free = position_type_ == PositionType::Free;
    // Free particles had the world scale built into their size at birth, so applying it again
    // would count it twice.
    double scale = free ? 1 : world_scale(world);
    for (const auto& p : particles_) {
        double u = std::clamp(p.age / p.life, 0.0, 1.0);
        Rgba c{lerp_byte(d.color.r, d.color_end.r, u), lerp_byte(d.color.g, d.color_end.g, u),
               lerp_byte(d.color.b, d.color_end.b, u), lerp_byte(d.color.a, d.color_end.a, u)};
        const Color3& tint = color();
        c.r = static_cast<unsigned char>(c.r * tint.r / 255);
        c.g = static_cast<unsigned char>(c.g * tint.g / 255);
        c.b = static_cast<unsigned char>(c.b * tint.b / 255);
        // Moves each channel 30 percent of the way to white, after the node tint: 100 becomes 146.
        if (additive_) {
            c.r = static_cast<unsigned char>(c.r + (255 - c.r) * 0.3);
            c.g = static_cast<unsigned char>(c.g + (255 - c.g) * 0.3);
            c.b = static_cast<unsigned char>(c.b + (255 - c.b) * 0.3);
        }
        c.a = static_cast<unsigned char>(c.a * opacity / 255);
        // Sizes are diameters, hence the half: from 14 to 4 at mid-life the size is 9 and the
        // radius 4.5.
        double radius = (p.size_from + (p.size_to - p.size_from) * u) / 2 * scale;
        if (c.a == 0 || radius <= 0) continue;
        r.fill_circle(free ? p.pos : world.apply(p.pos), radius, c);
    }
}

}  // namespace engine
