/*
 * Moves a particle system toward a target from a scheduler timer and calls the landing at the end.
 * Both factories build the flight, set its target and call start(), which hands the scheduler an
 * owning reference; from then on tick() either moves one step or calls land(). Both land() and
 * stop() end the timer and with it that reference, but only land() runs the callback.
 */
#include "GameEx/Components/Removers/HomingFlight.h"

#include <cmath>

#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ResourceManagerEx.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "engine/scene/Director.h"

namespace {
constexpr const char* kTimer = "homing_flight";
constexpr double kDegrees = 180.0 / 3.14159265358979323846;
engine::Scheduler& scheduler() { return engine::Director::instance().scheduler(); }
}  // namespace

engine::Ptr<HomingFlight> HomingFlight::to_piece(engine::ParticleSystemNode* particle, GameObject* piece, double step,
                                                 Landing landing) {
    auto flight = engine::make<HomingFlight>(particle, step, std::move(landing));
    flight->c_piece_ = ObjectHandle<GameObject>(piece);
    // No piece to follow: the flight lands where it is, at its first tick.
    flight->t_point_ = piece ? piece->world_position() : particle->position();
    flight->start();
    return flight;
}

engine::Ptr<HomingFlight> HomingFlight::to_point(engine::ParticleSystemNode* particle, const engine::Vec2& point,
                                                 double step, Landing landing) {
    auto flight = engine::make<HomingFlight>(particle, step, std::move(landing));
    flight->t_point_ = point;
    flight->start();
    return flight;
}

HomingFlight::HomingFlight(engine::ParticleSystemNode* particle, double step, Landing landing)
    : c_particle_(particle), n_step_(step), f_landing_(std::move(landing)) {
    ERROR_ASSERT(particle != nullptr, "[HomingFlight][create] : no particle system to fly");
    // A step of 0 would never land: tick() asks for a distance strictly below the step, and even
    // distance 0 is not below 0.
    ERROR_ASSERT(step > 0, "[HomingFlight][create] : the step must be longer than 0");
}

void HomingFlight::start() {
    b_running_ = true;
    // The entry holds the flight: it lives as long as it flies.
    engine::Ptr<HomingFlight> self(this);
    scheduler().schedule(this, kTimer, [self](double) { self->tick(); }, kTickInterval);
}

void HomingFlight::stop() {
    if (!b_running_) return;
    // The flag is cleared first, since dropping the entry may release the last reference to the
    // flight; no member is touched after it.
    b_running_ = false;
    scheduler().unschedule(this, kTimer);
}

// Besides answering, this refreshes the stored point, which is what remains to aim at once the
// piece is gone.
engine::Vec2 HomingFlight::target_point() {
    GameObject* piece = c_piece_.get();
    // A piece off the board has no place in the scene: keep its last one.
    if (piece && piece->parent()) t_point_ = piece->world_position();
    return t_point_;
}

void HomingFlight::tick() {
    if (!b_running_) return;
    const engine::Vec2 target = target_point();
    const engine::Vec2 p = c_particle_->position();
    const engine::Vec2 d = target - p;
    // With step 40 and a target 100 away, two ticks leave 60 and then 20, and the third lands. The
    // particle is not moved onto the target; it stops where it is, less than a step short.
    if (d.length() < n_step_) {
        land();
        return;
    }
    const double theta = std::atan2(d.y, d.x);
    c_particle_->set_angle(theta * kDegrees);
    // For an offset of (30, 40), length 50, a step of 40 moves by (24, 32) and leaves (6, 8), so
    // the next tick lands.
    c_particle_->set_position({p.x + n_step_ * std::cos(theta), p.y + n_step_ * std::sin(theta)});
}

void HomingFlight::land() {
    // stop() drops the scheduler's reference, which may be the last one, while the particle and
    // the callback are still needed below.
    engine::Ptr<HomingFlight> keep(this);
    b_landed_ = true;
    stop();
    GameObject* piece = c_piece_.get();
    if (piece && !piece->parent()) piece = nullptr;
    c_particle_->stop_system();
    c_particle_->set_auto_remove_on_finish(true);
    // The callback comes last, so it already sees landed() as true and the timer stopped.
    if (f_landing_) f_landing_(piece);
}

engine::Ptr<engine::ParticleSystemNode> HomingFlight::take_particle(const GameObject& asker, const std::string& key) {
    auto node = engine::ptr_cast<engine::ParticleSystemNode>(asker.level().resources().get_resource_by_key(key));
    ERROR_ASSERT(node.get() != nullptr, "[HomingFlight] : " + key + " is not a particle system");
    return node;
}
