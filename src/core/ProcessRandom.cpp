/*
 * Keeps one generator, built on first use from two random-device words and the steady clock. Both
 * seeding calls go through the accessor, so they can run before the first draw.
 */
#include "core/ProcessRandom.h"

#include <chrono>
#include <random>

namespace {
uint64_t start_seed() {
    std::random_device device;
    uint64_t clock = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return (static_cast<uint64_t>(device()) << 32) ^ device() ^ clock;
}
}  // namespace

engine::Random& ProcessRandom::generator() {
    static engine::Random random(start_seed());
    return random;
}

void ProcessRandom::seed(uint64_t seed) { generator().seed_with(seed); }

void ProcessRandom::seed_for_replay(uint64_t replay_seed) { seed(replay_seed ^ 0x9e3779b97f4a7c15ULL); }
