#pragma once
#include <optional>

#include "GameEx/Foundations/GameObject.h"

// The game scene's reward-bag manager: near the end of a level that has a row in the reward-bag
// table ("bag_config"), every round that leaves at most the row's "left_step" moves draws, on the
// process's general generator, whether one bag drops; at most one drops per play of a level. A
// bag that leaves the board outside the end-of-level bonus raises GameGlobals' open_reward_bag.
//
// The level is the manager's "level" property (0: the weekly challenge, no row).
class RewardBagSugarManager : public GameObject {
public:
    static const HookTable& hook_table();
    RewardBagSugarManager();

    // The chance of a draw for a row's left_step; none outside 1..5.
    static std::optional<double> chance_of(int left_step);
    bool dropped() const { return b_dropped_; }
    std::optional<int> left_step() const { return n_left_step_; }

private:
    void after_set_level(Message& message);
    void on_remove_sugar(Message& message);
    void on_drop_bag(Message& message);

    std::optional<int> n_left_step_;
    bool b_dropped_ = false;
};
