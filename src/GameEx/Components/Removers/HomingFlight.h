#pragma once
#include <functional>

#include "GameEx/Foundations/GameObject.h"
#include "GameEx/Foundations/ObjectHandle.h"
#include "engine/anim/ParticleSystemNode.h"

// A particle system that flies, one step of fixed length every 0.016 s, to a piece (re-aimed at
// every tick, so a falling piece is followed) or to a fixed point in scene coordinates, and runs
// its landing once it is closer than one step. The piece is held by a handle: once it has left the
// board, or its life has ended, the flight goes on to the piece's last known position and lands
// there with a null piece, so that a user counting landings, or holding the scene's action
// barrier, still balances.
//
//     HomingFlight::to_piece(bolt, piece, 40, [](GameObject* landed_on) {
//         if (landed_on) ...act on it...;   // null: the piece left the board meanwhile
//     });
class HomingFlight : public engine::Ref {
public:
    static constexpr double kTickInterval = 0.016;
    // The piece it landed on, or null when the target was a point or the piece had left.
    using Landing = std::function<void(GameObject* piece)>;

    // The particle system must already be in the scene's animation layer. The flight keeps
    // itself alive until it lands or is stopped.
    static engine::Ptr<HomingFlight> to_piece(engine::ParticleSystemNode* particle, GameObject* piece, double step,
                                              Landing landing);
    static engine::Ptr<HomingFlight> to_point(engine::ParticleSystemNode* particle, const engine::Vec2& point,
                                              double step, Landing landing);

    HomingFlight(engine::ParticleSystemNode* particle, double step, Landing landing);

    // A pooled particle system of the key from the game-play cache, for a flight or its landing;
    // a key that names no particle system is the caller's fault and asserts.
    static engine::Ptr<engine::ParticleSystemNode> take_particle(const GameObject& asker, const std::string& key);

    // Ends the flight without landing; the particle system is left where it is.
    void stop();
    bool landed() const { return b_landed_; }
    // Where the flight is heading now.
    engine::Vec2 target_point();

private:
    void start();
    void tick();
    void land();

    engine::Ptr<engine::ParticleSystemNode> c_particle_;
    ObjectHandle<GameObject> c_piece_;
    engine::Vec2 t_point_;
    double n_step_;
    Landing f_landing_;
    bool b_landed_ = false;
    bool b_running_ = false;
};
