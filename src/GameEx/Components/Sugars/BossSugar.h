#pragma once
#include <string>

#include "GameEx/Components/Sugars/SugarProperties.h"
#include "GameEx/Foundations/GameObject.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/StateMachine.h"

// The boss of a boss level: the game scene's component "boss", no board piece and no body. Its
// hit points fall with the damage the score handler reports; the stage of "hp_stage_config" in
// force (by the percent of hit points left) sets how easily it is stunned, how long a stun lasts,
// how often it attacks and with what. In each boss round it counts its cooldown or its stun down,
// announces an attack, or carries the announced one out through its component "skill".
//
//     boss->send_message(MessagePool::get_free_ex(msg::kAddDamage, 1400, Message::N_DIRECT));
//     boss->get(prop::kState);   // "idle", "dizzle", "attack", "dead" or "disappeared"
//     boss->get(prop::kHp);      // the hit points left
class BossSugar : public GameObject {
public:
    static const HookTable& hook_table();
    BossSugar();

    double hit_points() const { return n_hp_; }
    // Boss rounds left of the cooldown or of the stun.
    int round_count() const { return n_round_count_; }
    // The percentage of the stage in force.
    double stage_threshold() const { return n_stage_threshold_; }
    // The position in "hp_stage_config" (from 1) of the stage in force; 0 before any.
    int stage() const { return n_stage_; }

private:
    // The behaviours of the state entered last: what damage and a boss round do.
    enum class Mode { none, idle, dizzle, attack, dead };

    void after_get_state(Message& message);
    void after_get_hp(Message& message);

    void on_add_damage(Message& message);
    void on_round_start(Message& message);
    void on_boss_move_start(Message& message);
    void on_enter_idle(Message& message);
    void on_enter_dizzle(Message& message);
    void on_enter_attack(Message& message);
    void on_enter_dead(Message& message);
    void on_reset(Message& message);
    void on_run(Message& message);
    void on_sugar_target_animation_finish(Message& message);
    void on_boss_skill_finish(Message& message);
    void on_boss_disappeared(Message& message);
    void on_remove_finish(Message& message);
    void on_assemble(Message& message);
    void on_disassemble(Message& message);

    void apply_damage(double damage);
    void select_stage();
    void attack();
    void send_self(const Name& name);
    void to_scene(const Name& name, const engine::Value& param);
    void show_count();

    StateMachine c_state_machine_;
    Mode e_mode_ = Mode::none;
    double n_hp_ = 100;
    double n_damage_ = 0;
    int n_round_count_ = 0;
    double n_stage_threshold_ = 101;
    int n_stage_ = 0;
    bool b_dead_reported_ = false;
};
