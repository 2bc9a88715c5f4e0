#pragma once
#include <optional>
#include <string>

#include "GameEx/Foundations/GameObject.h"

// Decides which removed pieces count toward the level's goals: each one that counts is told to
// the scene ("target") and sent on its goal flight by the component "visual". At the start of
// every removal it lists the removal's goal pieces for the damage split ("target_finale"), and
// it raises the chocolate goal when chocolate spreads.
class TargetHandler : public GameObject {
public:
    TargetHandler();

    // The goal kind the piece counts for, or none.
    virtual std::optional<std::string> get_goal_color(GameObject& piece);

protected:
    // The scene's live goal table (kind -> amount left).
    engine::Value goal_table() const;
    // The first goal kind the piece carries, amount above 0 when `open_only`.
    std::optional<std::string> first_goal_of(GameObject& piece, bool open_only) const;
    // The same against a goal table already read.
    static std::optional<std::string> goal_of(const engine::Value& reqs, GameObject& piece, bool open_only);
    bool boss_gone() const;

private:
    void on_remove_sugar(Message& m);
    void on_link_remove_start(Message& m);
    void on_special_remove_start(Message& m);
    void on_blast_finale(Message& m);
    void on_chocolate_affect(Message& m);
    void send_goal_list(const engine::Value& pieces);
};
