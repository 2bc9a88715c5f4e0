#pragma once
#include <optional>
#include <string>

#include "engine/base/Value.h"

namespace engine {

// JSON text to Value: arrays become sequences 1..n, objects string-keyed tables in document order.
// Returns nullopt and fills *error on malformed text or nesting deeper than 200 levels.
std::optional<Value> parse_json(const std::string& text, std::string* error = nullptr);

// Value to JSON text. A table whose keys are exactly 1..n becomes an array, any other table an
// object (number keys written as their text). Functions and objects are written as null.
std::string to_json(const Value& v, int indent = -1);

}  // namespace engine
