/*
 * Small stateless helpers: plane-vector arithmetic, and a recursive table copy steered by a
 * filter. The functions that divide by a length test it for zero themselves. copy starts
 * copy_table with an empty set of open tables, which the recursion shares to detect a cycle.
 */
#include "GameEx/Foundations/Utils/Function.h"

#include <cmath>
#include <numbers>
#include <unordered_set>

#include "GameEx/Foundations/Utils/GlobalHelpers.h"

namespace {

engine::Value copy_table(const engine::Value& source, const engine::Value& filter,
                         std::unordered_set<const engine::Table*>& open) {
    if (!source.is_table()) return source;
    const engine::Table* self = &source.as_table();
    ERROR_ASSERT(open.insert(self).second, "[Function][copy] : table contains itself");
    engine::Value out = engine::Value::table();
    source.as_table().for_each([&](const engine::Value& k, const engine::Value& v) {
        // The rule is looked up by key before descending, so a back link such as parent can be
        // marked ref or del and then does not trip the cycle check.
        engine::Value rule = filter.get(k);
        if (rule == engine::Value("del")) return;
        out.set(k, rule == engine::Value("ref") ? v : copy_table(v, filter, open));
    });
    // Taking the table off the path lets it appear in two branches; each place gets its own copy.
    open.erase(self);
    return out;
}

}  // namespace

double Function::caculate_distance(const engine::Vec2& p1, const engine::Vec2& p2) { return (p1 - p2).length(); }

engine::Vec2 Function::caculate_direction(const engine::Vec2& p1, const engine::Vec2& p2) { return p1 - p2; }

engine::Vec2 Function::normalize(const engine::Vec2& v) {
    double len = v.length();
    return len > 0 ? engine::Vec2(v.x / len, v.y / len) : engine::Vec2();
}

double Function::caculate_projection(const engine::Vec2& v, const engine::Vec2& d) {
    double len = d.length();
    return len > 0 ? (v.x * d.x + v.y * d.y) / len : 0;
}

// atan2 counts counter-clockwise, hence the minus sign: (0, 1) gives -90 and (0, -1) gives 90.
double Function::caculate_angle(const engine::Vec2& d) {
    // Adding +0.0 turns -0.0 into +0.0, so (-1, -0.0) gives -180 like (-1, 0).
    double deg = -std::atan2(d.y + 0.0, d.x + 0.0) * 180 / std::numbers::pi;
    // A tiny negative y can still round to +180; fold it onto the open end of the range.
    return deg >= 180 ? deg - 360 : deg;
}

engine::Value Function::copy(const engine::Value& value, const engine::Value& filter) {
    std::unordered_set<const engine::Table*> open;
    return copy_table(value, filter, open);
}
