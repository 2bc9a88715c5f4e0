#pragma once
#include <cstdint>
#include <memory>

#include "engine/base/Random.h"

// The level's seedable generator; the same seed gives the same answers to the same calls.
// A generator that is never seeded starts from the engine generator's fixed default seed.
// The draws are virtual so that a test can script them.
class RandomGenerator {
public:
    virtual ~RandomGenerator() = default;
    static std::shared_ptr<RandomGenerator> create() { return std::make_shared<RandomGenerator>(); }

    void seed(int64_t seed) { core_.seed_with(static_cast<uint64_t>(seed)); }
    // A whole number from low to high, both included (low when high < low).
    virtual int64_t rand(int64_t low, int64_t high) { return core_.range(low, high); }
    // A fraction in [0, 1).
    virtual double rand() { return core_.next_double(); }

private:
    engine::Random core_;
};
