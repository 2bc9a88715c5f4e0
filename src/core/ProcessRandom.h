#pragma once
#include <cstdint>

#include "engine/base/Random.h"

// The one general generator of the process (odds draws and other chances outside a level),
// seeded once at first use. Never the level's generator.
class ProcessRandom {
public:
    static engine::Random& generator();
    // Replaces the seed: tests and replays make the draws repeatable.
    static void seed(uint64_t seed);
    // The seed a replay's --seed gives the general draws (apart from any level's generator).
    static void seed_for_replay(uint64_t replay_seed);
};
