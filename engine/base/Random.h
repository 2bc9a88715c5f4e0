#pragma once
#include <cstdint>

namespace engine {

// Seedable multiply-with-carry generator: the same seed gives the same sequence on every machine.
class Random {
public:
    Random() : Random(0x2545F491u) {}
    explicit Random(uint64_t seed) { seed_with(seed); }
    void seed_with(uint64_t seed);
    uint32_t next_u32();
    // Uniform fraction in [0, 1).
    double next_double();
    // Uniform whole number in [low, high], both ends included; low when high < low.
    int64_t range(int64_t low, int64_t high);

private:
    uint32_t x_ = 0, c_ = 0;
};

}  // namespace engine
