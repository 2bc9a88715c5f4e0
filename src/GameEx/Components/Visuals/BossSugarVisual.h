#pragma once
#include <string>

#include "GameEx/Components/Visuals/SugarVisual.h"

// The boss's look, its component "visual": a large figure of the "texture" key (scale 2) that
// shows once the HUD's start animation has ended, idles (or rages, while the boss's third stage
// is in force), winds up and strikes, flinches at every goal flight that lands on the boss, wears
// a stun halo and dies. Its only report is "boss_disappeared" once the death has begun.
class BossSugarVisual : public SugarVisual {
public:
    static const HookTable& hook_table();
    BossSugarVisual();

    // The looping animation of the boss at rest: "anger" or "idle"; the boss sets it per stage.
    void set_idle_animation(const std::string& name) { s_idle_ = name; }
    const std::string& idle_animation() const { return s_idle_; }
    // What the body goes back to once the goal flights have landed.
    const std::string& return_animation() const { return s_return_; }
    const std::string& hurt_animation() const { return s_hurt_; }
    const std::string& texture() const { return s_texture_; }

private:
    void after_set_width(Message& message);
    void after_set_height(Message& message);
    void after_set_texture(Message& message);

    void on_animation_end(Message& message);
    void on_hit_boss(Message& message);
    void on_enter_dizzle(Message& message);
    void on_link_remove_start(Message& message);
    void on_special_remove_finish(Message& message);
    void on_start_animation_finish(Message& message);
    void on_enter_dead(Message& message);
    void on_enter_idle(Message& message);
    void on_enter_attack(Message& message);
    void on_attack_move(Message& message);

    // A smoke puff of the animation at the visual's origin, gone after the given time.
    void smoke(const char* animation, double life);
    void disappeared();

    std::string s_texture_ = "boss_1";
    std::string s_idle_ = "idle";
    std::string s_return_ = "idle";
    std::string s_hurt_ = "hurt";
    bool b_dead_ = false;
    bool b_death_played_ = false;
};
