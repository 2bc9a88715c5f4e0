#pragma once
#include "GameEx/Components/Scene/GameScene.h"

// The weekly challenge's game scene: one run over a chain of boards. Each board asks for shells
// ("conch"); a won board pays its shell reward and the next board replaces the pieces of the
// old one while moves, score and the shells collected carry over. The run ends when the moves
// run out and the player gives up.
class GameSceneTournament : public GameScene {
public:
    static const HookTable& hook_table();
    GameSceneTournament();

    // "lose" at exactly 0 moves (also with the goal met), else "win" when the goal is met.
    std::string check_level_progress() override;
    int current_level() const { return n_current_level_; }

protected:
    // Also y at least 250: the pieces rise from below the board.
    bool is_sugar_visible(const GameObject& object) const override;

private:
    void on_reset(Message& m);
    void on_run(Message& m);
    void on_target_tournament(Message& m);
    void on_sugar_target_animation_finish(Message& m);
    void on_tournament_reward(Message& m);
    void on_reward_conch(Message& m);
    void on_reward_skill_finish(Message& m);
    void on_relive_tournament(Message& m);
    void on_battle_lost_tournament(Message& m);
    void next_board();
    void add_conch(int n);

    int n_current_level_ = 1;
};
