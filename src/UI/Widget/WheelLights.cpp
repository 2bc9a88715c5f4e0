/*
 * Places bulbs and glows in a circle on the frame and animates the glows by mode. update turns
 * time or wheel rotation into steps and hands each to chase, which moves the lit lights on by one
 * place; change_light_mode puts the lights out and resets the counters between modes. The numbers
 * passed about are 1 to 48, one more than the index into lights_.
 */
#include "UI/Widget/WheelLights.h"

#include <cmath>

#include "core/ResourceManager.h"

namespace {
const engine::Vec2 kCentre{456, 458};
constexpr double kRadius = 385;
constexpr double kScale = 0.8;
constexpr int kZ = 2;
// A bulb without its picture stands in as a small dark socket, so the rim still reads.
constexpr double kSocketSize = 36;
const engine::Color3 kSocketColor{120, 82, 96};
}  // namespace

engine::Vec2 WheelLights::light_position(int k) {
    // Light 12 is at 90 degrees, so at (456, 843); light 48 is at 360 degrees, so at (841, 458).
    const double a = rot_interval * k * M_PI / 180;
    return kCentre + engine::Vec2(std::cos(a), std::sin(a)) * kRadius;
}

WheelLights::WheelLights(engine::Node* frame) : lights_(light_number) {
    auto& resources = ResourceManager::getInstance();
    for (int k = 1; k <= light_number; ++k) {
        Light& light = lights_[k - 1];
        const engine::Vec2 at = light_position(k);
        light.bulb = resources.getSpriteByKey("LUCKY_LIGHT_BG");
        if (light.bulb) {
            if (light.bulb->path().empty()) {
                light.bulb->set_content_size({kSocketSize, kSocketSize});
                light.bulb->set_color(kSocketColor);
            }
            light.bulb->set_position(at.x, at.y);
            light.bulb->set_scale(kScale);
            frame->add_child(light.bulb.get(), kZ);
        }
        light.glow = resources.getSpineByKey("SPINE_ROULETTE_LIGHT", 1);
        if (light.glow) {
            light.glow->set_position(at.x, at.y);
            light.glow->set_scale(kScale);
            light.glow->set_animation(0, "quick_yellow", false);
            frame->add_child(light.glow.get(), kZ);
        }
    }
}

void WheelLights::play(int k, const std::string& animation) {
    // The index is not checked, so k must be 1 to 48; a light without a glow is passed over.
    if (const auto& glow = lights_[k - 1].glow) glow->set_animation(0, animation, false);
}

// How a mode ends: every light still on goes out in its recorded colour.
void WheelLights::put_out() {
    for (int k = 1; k <= light_number; ++k)
        if (lights_[k - 1].on) play(k, "normal_" + lights_[k - 1].color);
}

void WheelLights::chase(int first, int stride, const std::string& off_prefix) {
    const bool follow = mode_ == FOLLOW;
    const std::string c1 = follow ? "yellow" : step_ % 2 == 0 ? "yellow" : "blue";
    const std::string c2 = follow ? "yellow" : step_ % 2 == 0 ? "blue" : "yellow";
    for (int j = first; j <= light_number; j += stride) {
        // With step_ 0 and j 1, light 2 goes out and light 3 comes on; the next step puts out
        // light 3 and lights 4. At step_ 46 light 48 goes out and the count wraps to light 1.
        const int off = (step_ + j) % light_number + 1;
        const int on = (step_ + 1 + j) % light_number + 1;
        play(off, off_prefix + c1);
        play(on, c2);
        lights_[on - 1].on = true;
        lights_[on - 1].color = c1;
        lights_[off - 1].on = false;
    }
    // 48 is even, so the alternation by step_ % 2 runs on unbroken through the wrap. The strides
    // in use (2, 3 and 24) divide 48, so the pattern closes evenly round the rim.
    step_ = (step_ + 1) % light_number;
}

void WheelLights::change_light_mode(LIGHT_MODE mode, double wheel_rotation) {
    if (mode_ != TERMINATE) put_out();
    mode_ = mode;
    step_ = 0;
    counter_ = elapsed_ = turned_ = 0;
    if (mode == FOLLOW) {
        // Whole lights turned, brought into 0..47: 370 degrees gives 49, so 1; -10 degrees gives
        // floor -2, which the next line lifts to 46.
        step_ = static_cast<int>(std::floor(wheel_rotation / rot_interval)) % light_number;
        if (step_ < 0) step_ += light_number;
        last_angle_ = wheel_rotation;
    } else if (mode == TERMINATE) {
        put_out();
    }
}

void WheelLights::update(double dt, double wheel_rotation) {
    switch (mode_) {
    case IDLE:
        // Subtracting the interval instead of zeroing keeps the remainder, and a long frame makes
        // several steps: 2.0 s gives two and leaves 0.4 s.
        for (counter_ += dt; counter_ > kIdleStep; counter_ -= kIdleStep) chase(1, 3, "quick_");
        break;
    case HIT:
        elapsed_ += dt;
        for (counter_ += dt; counter_ > kHitStep; counter_ -= kHitStep) chase(1, 2, "normal_");
        // Done after the loop, since the change clears counter_; the first IDLE step then waits
        // its full interval.
        if (elapsed_ > kHitTime) change_light_mode(IDLE, wheel_rotation);
        break;
    case FOLLOW:
        // Adds up the change in rotation since the last frame. Turning back lowers the sum, and no
        // light moves until it exceeds 7.5 degrees again.
        turned_ += wheel_rotation - last_angle_;
        last_angle_ = wheel_rotation;
        for (; turned_ > rot_interval; turned_ -= rot_interval) chase(1, 24, "slow_");
        break;
    case TERMINATE:
        break;
    }
}
