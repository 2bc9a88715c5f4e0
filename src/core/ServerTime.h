#pragma once
#include <cstdint>
#include <optional>

#include "engine/base/Value.h"

// The time a server answer gives, taken only inside an absolute window: not before the day the
// window was drawn (a fixed day), not more than ten years after the day this build was made. One
// far-off answer would otherwise stand as the last reset day for good, and a huge number would
// not convert at all.
class ServerTime {
public:
    // Seconds since the epoch of a numeric answer inside the window; nullopt for anything else.
    static std::optional<int64_t> from_answer(const engine::Value& result);
    static int64_t earliest();
    static int64_t latest();
};
