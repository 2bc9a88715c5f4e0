#pragma once
#include <string>
#include <vector>

#include "engine/anim/SkeletonNode.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"

// The 48 lights round the lucky wheel's rim: a slow chase of two colours while the wheel waits
// (IDLE), two lights running with it while it turns (FOLLOW), a quick flashing once it has
// stopped (HIT, back to IDLE after 15 s), and all going out (TERMINATE).
//
//   WheelLights lights(frame);                       // installs them on the wheel's frame
//   lights.change_light_mode(WheelLights::IDLE, wheel->rotation());
//   lights.update(dt, wheel->rotation());            // every frame
//
// A light is a bulb picture under a skeletal animation; which animation it plays tells what a
// player sees: its colour ("yellow", "blue") lit, "quick_", "normal_" and "slow_" going out.
class WheelLights {
public:
    enum LIGHT_MODE { FOLLOW = 1, IDLE = 2, HIT = 3, TERMINATE = 4 };
    static constexpr int light_number = 48;
    static constexpr double rot_interval = 7.5;  // degrees from one light to the next
    static constexpr double kIdleStep = 0.8, kHitStep = 0.2, kHitTime = 15;  // seconds

    struct Light {
        engine::Ptr<engine::Sprite> bulb;
        engine::Ptr<engine::SkeletonNode> glow;
        std::string color = "yellow";
        bool on = false;
    };

    // Adds the lights to the frame (which keeps them) round its centre; no mode is set yet.
    explicit WheelLights(engine::Node* frame);

    // Where light k (1..48) stands on the frame: anticlockwise from the right, 7.5 degrees apart.
    static engine::Vec2 light_position(int k);

    // Ends the current mode (TERMINATE before any was set) and starts the new one; FOLLOW starts
    // from the wheel's rotation in degrees.
    void change_light_mode(LIGHT_MODE mode, double wheel_rotation);
    // One frame of dt seconds with the wheel at the given rotation.
    void update(double dt, double wheel_rotation);

    LIGHT_MODE mode() const { return mode_; }
    // Light k, 1..48.
    const Light& light(int k) const { return lights_.at(k - 1); }

private:
    void play(int k, const std::string& animation);
    void put_out();
    // One step of the chase at step s: for j = first, first + stride, ... up to 48, light
    // (s + j) mod 48 + 1 goes out and light (s + 1 + j) mod 48 + 1 lights; then s moves on.
    // The light going out plays off_prefix and its colour. FOLLOW runs in yellow; the others
    // alternate yellow and blue from step to step.
    void chase(int first, int stride, const std::string& off_prefix);

    std::vector<Light> lights_;
    LIGHT_MODE mode_ = TERMINATE;
    int step_ = 0;
    double counter_ = 0, elapsed_ = 0, turned_ = 0, last_angle_ = 0;
};
