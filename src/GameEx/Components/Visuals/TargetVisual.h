#pragma once
#include <string>

#include "GameEx/Foundations/GameObject.h"
#include "engine/base/Geometry.h"

// The goal flights: a copy of a removed goal piece flies from its place to the goal panel (on a
// boss level, to the boss) and its landing is reported to the scene. Every flight holds the
// scene's action barrier from its start to its landing, and every "target_animation" ends in
// exactly one "sugar_target_animation_finish".
class TargetVisual : public GameObject {
public:
    static constexpr double kFrame = 0.033;
    static constexpr double kPathTime = 0.6;
    static constexpr double kHeldFrames = 30;  // key, ice and conch flights wait at the piece

    TargetVisual();

    // Where a flight aims: the goal panel, or the boss.
    static engine::Vec2 goal_end();
    static engine::Vec2 boss_end();

private:
    struct Flight {
        std::string key;          // pooled resource key of the body; empty: no body
        std::string skin;         // empty: as handed out
        std::string track0, track1;
        bool clear_tracks = false;
        bool loop = false;
        int z = 0;
        double scale = 1;
        double delay = 0;         // seconds at the piece before the path
        bool boss_form = true;    // false: always to the goal panel
        bool boss_scale_large = false;  // 0.7 at the boss (normal and transform), else 0.63
        engine::Value payload;    // goal-panel landing
        engine::Value damage;     // boss landing
        bool pulse = false;       // the conch's pulse while it waits at its place
    };

    void on_target(Message& m);
    Flight choose(GameObject& piece) const;
    void fly(const Flight& flight, const engine::Vec2& start, const std::string& particle);
};
