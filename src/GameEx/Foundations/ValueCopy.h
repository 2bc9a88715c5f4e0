#pragma once
#include <initializer_list>
#include <string_view>

#include "engine/base/Value.h"

// Deep copy of a value: tables are copied key by key at every depth, anything else is itself.
// A string key listed in shared_keys keeps its value shared instead of copied, at any depth.
engine::Value copy_value(const engine::Value& value, std::initializer_list<std::string_view> shared_keys = {});
