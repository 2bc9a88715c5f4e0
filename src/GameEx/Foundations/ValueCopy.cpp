/*
 * Copies nested tables by recursion, passing the same list of shared keys down to each level.
 */
#include "GameEx/Foundations/ValueCopy.h"

namespace {
bool is_shared(const engine::Value& key, std::initializer_list<std::string_view> shared_keys) {
    if (!key.is_string()) return false;
    for (std::string_view k : shared_keys)
        if (key.as_string() == k) return true;
    return false;
}
}  // namespace

engine::Value copy_value(const engine::Value& value, std::initializer_list<std::string_view> shared_keys) {
    if (!value.is_table()) return value;
    engine::Value out = engine::Value::table();
    value.as_table().for_each([&](const engine::Value& k, const engine::Value& v) {
        // Shared keys stop the recursion: the new table then holds the very value of the source.
        out.set(k, is_shared(k, shared_keys) ? v : copy_value(v, shared_keys));
    });
    return out;
}
