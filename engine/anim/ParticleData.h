#pragma once
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Renderer.h"

namespace engine {

// The descriptor of one particle system (res/particles/<stem>.json): how long it emits, how many
// dots live at once and how they fly, shrink and fade. Shared and never changed once loaded. Every
// field below may be given under its own name; "gravity" and "position_var" are [x, y], colours
// as in skeleton descriptors, "position_type" is "free" or "grouped".
class ParticleData {
public:
    std::string name;
    double duration = 0.5;  // seconds of emission; -1 for endless
    int count = 30;         // most particles alive at once
    double rate = 0;        // per second; 0 means count / life
    int burst = 0;          // emitted at once when the system starts
    double life = 0.6, life_var = 0.2;
    double speed = 150, speed_var = 50;
    double angle = 90, spread = 360;  // degrees, counter-clockwise from +x; spread is the full fan
    Vec2 gravity;
    double size = 14, size_end = 4, size_var = 4;
    Rgba color{255, 255, 255, 255};
    Rgba color_end{255, 255, 255, 0};
    Vec2 position_var;  // emitters spread over a box of twice this size
    bool grouped = false;  // particles move with the emitter instead of staying where they were born
    bool stand_in = false;

    // Parses descriptor text; nullptr and *error on text that is no descriptor. Bad fields are
    // logged and keep their defaults.
    static std::shared_ptr<ParticleData> parse(const std::string& name, const std::string& text,
                                               std::string* error);
    // The descriptor of a particle file path ("particle/bling.plist" or its stem), shared by every
    // system of that file. A missing or broken descriptor gives the stand-in and one log line.
    static std::shared_ptr<const ParticleData> load(const std::string& path);
    // A short puff of grey dots.
    static std::shared_ptr<ParticleData> make_stand_in(const std::string& name);

    double emission_rate() const { return rate > 0 ? rate : count / (life > 0 ? life : 1); }
};

}  // namespace engine
