#pragma once
#include <functional>

#include "GameEx/Foundations/GameObject.h"

// The reward of a cleared weekly-challenge board: a chest animation, "conch_reward_number"
// conches 1.8 s after its start, and the move to the next board 0.3 s later. dispatch_reward()
// is the reward of a run that ends out of moves with its board's goals met: the same conches,
// then the HUD's end-of-level state "bonus" in place of the next board.
class TournamentRewardSkill : public GameObject {
public:
    static constexpr double kConchTime = 1.8, kFinishGap = 0.3, kSoundTime = 0.6;
    TournamentRewardSkill();
    void dispatch_reward();

private:
    void on_reward_start(Message& message);
    void on_dispatch_reward(Message& message);
    // The chest and its timeline; finish runs after the conches.
    void play(bool with_sound, std::function<void(GameObject*)> finish);
};
