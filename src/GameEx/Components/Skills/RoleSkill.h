#pragma once
#include <memory>
#include <vector>

#include "GameEx/Foundations/GameObject.h"

// What the five role skills share: a gauge charged by every counted removal ("update_skill_fill"
// in percent after each), and a cast in the scene's skill section once the gauge is full that
// sends one homing particle from the top-left corner of the screen to each target, acts where
// it lands, and holds the action barrier until the last of them has landed. The members give
// their targets, where their particles start and what a landing does.
//
// The skill level of the role ("skill_level", 1 to 5) comes with the level start record, beside
// "change_number" and "perform_threshold"; without one the player model's level of the role is
// read.
class RoleSkill : public GameObject {
public:
    static constexpr int kFlightZOrder = 11;
    static constexpr double kFlightStartX = -470;  // from the middle of the visible width

    int charge_count() const { return n_count_; }
    double fill_percent();

protected:
    struct Flights {
        double start_y;
        double emission_speed;
        bool lock;
    };
    RoleSkill(const char* role_id, double homing_speed, const Flights& flights, bool answers_fill);

    // The query record of the cast's targets.
    virtual engine::Value target_query() const = 0;
    // The pieces that qualify: the scene's answer to the target query.
    virtual engine::Value find_targets();
    // Runs after the query, before the empty check (a draw some members make at every cast).
    virtual void before_targets() {}
    // The targets of a non-empty result: by default its first "change_number" pieces.
    virtual engine::Value pick_targets(const engine::Value& result);
    // The effect where the index-th (from 0) particle landed; target is null once it has left.
    virtual void land_on(GameObject* target, const engine::Vec2& board_position, int index) = 0;
    // The cast once the gauge is full and the query found pieces (the pattern: flights).
    virtual void cast_on(const engine::Value& result);

    int skill_level();
    void empty_gauge();
    void send_fill();
    // Takes the first n pieces of a list.
    static engine::Value first(const engine::Value& list, int64_t n);

private:
    struct Cast {
        engine::Value t_targets;
        int n_planned = 0;
        int n_landed = 0;
    };
    void on_remove_sugar(Message& message);
    void on_fill_skill(Message& message);
    void on_player_skill_start(Message& message);
    void fly(const std::shared_ptr<Cast>& cast, GameObject* target, int index);

    const char* s_role_id_;
    Flights flights_;
    int n_count_ = 0;
};
