#pragma once
#include "GameEx/Foundations/GameObject.h"

// The only source of points in a level and the only place that reckons a removal's damage to
// the boss. It answers the messages that end a removal with "add_score" and "score_animation",
// and the goal handler's lists of goal pieces with "add_damage", splitting the damage over the
// pieces (each carries its share in `apd_n_damage` for its flight to the boss).
class ScoreHandler : public GameObject {
public:
    ScoreHandler();

    // floor(a * n^b * (1 + n / c) * (1 + bonus)), the points of a removal of n pieces.
    static int removal_score(double a, double b, double c, double bonus, int n);
    // The damage share written on a goal piece (`apd_n_damage`), 0 when none was.
    static int damage_share(GameObject& piece);
    static void set_damage_share(GameObject& piece, int damage);

private:
    void on_link_remove_finish(Message& m);
    void on_special_remove_finish(Message& m);
    void on_skill_remove_finish(Message& m);
    void on_bonus_replace(Message& m);
    void on_target_finale(Message& m);
    void on_special_target_finale(Message& m);

    int link_score(int n);
    void award(int points, const engine::Value& position);
    double number(const char* property);
};
