/*
 * Seeds and steps a multiply-with-carry generator whose state is the low word x_ and the carry c_.
 * The other draws are built on next_u32(), so they advance the same state: a double takes two
 * steps, a range two per try.
 */
#include "engine/base/Random.h"

namespace engine {

namespace {
constexpr uint64_t kMultiplier = 4294957665ULL;  // MWC64X
}

void Random::seed_with(uint64_t seed) {
    // Spread the seed with splitmix64 so nearby seeds give unrelated sequences.
    uint64_t z = seed + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    x_ = static_cast<uint32_t>(z);
    c_ = static_cast<uint32_t>(z >> 32) % (kMultiplier - 1);
    // With both at zero, next_u32() would return 0 forever.
    if (x_ == 0 && c_ == 0) x_ = 1;
    for (int i = 0; i < 8; ++i) next_u32();
}

uint32_t Random::next_u32() {
    uint64_t t = kMultiplier * x_ + c_;
    x_ = static_cast<uint32_t>(t);
    c_ = static_cast<uint32_t>(t >> 32);
    return x_ ^ c_;
}

double Random::next_double() {
    uint64_t hi = next_u32() >> 5, lo = next_u32() >> 6;  // 27 + 26 = 53 bits
    // Dividing by 2^53 is exact, so the largest result is 1 - 2^-53.
    return static_cast<double>((hi << 26) | lo) / 9007199254740992.0;
}

int64_t Random::range(int64_t low, int64_t high) {
    if (high <= low) return low;
    uint64_t span = static_cast<uint64_t>(high - low) + 1;
    if (span == 0) return low + static_cast<int64_t>((uint64_t(next_u32()) << 32) | next_u32());
    // Rejection sampling keeps every value equally likely.
    uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    uint64_t r;
    // For span 10 the limit is UINT64_MAX - 5, a multiple of 10; draws from there up are retried.
    do {
        r = (uint64_t(next_u32()) << 32) | next_u32();
    } while (r >= limit);
    return low + static_cast<int64_t>(r % span);
}

}  // namespace engine
