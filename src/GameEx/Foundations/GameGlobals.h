#pragma once
#include <memory>

#include "GameEx/Foundations/GameObject.h"
#include "GameEx/Foundations/RandomGenerator.h"

// The shared record of the running level, held by its session.
struct GameGlobals {
    engine::Ptr<GameObject> Scene;                          // the running game scene
    std::shared_ptr<::RandomGenerator> RandomGenerator;     // the level's generator
    bool bonus = false;                                     // the end-of-level bonus has begun
    bool open_reward_bag = false;                           // a reward bag's reward is due

    // The running session's record. With no level running, an empty record that forgets what
    // is written to it: no scene, no generator, no flags.
    static GameGlobals& get();
    // The empty record that answers for a level that has ended or never began.
    static GameGlobals& none();
};
