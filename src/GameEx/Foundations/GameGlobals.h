#pragma once
#include <memory>

#include "GameEx/Foundations/GameObject.h"
#include "GameEx/Foundations/RandomGenerator.h"

// The shared record of the running level.
struct GameGlobals {
    engine::Ptr<GameObject> Scene;                          // the running game scene
    std::shared_ptr<::RandomGenerator> RandomGenerator;     // the level's generator
    bool bonus = false;                                     // the end-of-level bonus has begun
    bool open_reward_bag = false;                           // a reward bag's reward is due

    static GameGlobals& get();
};
