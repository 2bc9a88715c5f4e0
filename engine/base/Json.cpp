#include "engine/base/Json.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

using json = nlohmann::ordered_json;

namespace {
// Documents nest no deeper than the writer goes; deeper text is refused before it can exhaust
// the stack of the readers that walk it.
constexpr int kMaxDepth = 200;

Value from(const json& j) {
    switch (j.type()) {
        case json::value_t::null: return Value();
        case json::value_t::boolean: return Value(j.get<bool>());
        case json::value_t::number_integer: return Value(static_cast<double>(j.get<int64_t>()));
        case json::value_t::number_unsigned: return Value(static_cast<double>(j.get<uint64_t>()));
        case json::value_t::number_float: return Value(j.get<double>());
        case json::value_t::string: return Value(j.get<std::string>());
        case json::value_t::array: {
            Value t = Value::table();
            // A null inside an array keeps its index so later elements stay in place.
            int64_t i = 0;
            for (const auto& e : j) t.set(Value(static_cast<double>(++i)), from(e));
            return t;
        }
        case json::value_t::object: {
            Value t = Value::table();
            for (auto it = j.begin(); it != j.end(); ++it) t.set(Value(it.key()), from(it.value()));
            return t;
        }
        default: return Value();
    }
}

json to(const Value& v, int depth) {
    if (depth > kMaxDepth) throw std::runtime_error("to_json: table nests too deep (cycle?)");
    switch (v.type()) {
        case Value::Type::Boolean: return v.as_bool();
        case Value::Type::Number: {
            double d = v.as_number();
            if (!std::isfinite(d)) return nullptr;
            if (v.is_integer()) return static_cast<int64_t>(d);
            return d;
        }
        case Value::Type::String: return v.as_string();
        case Value::Type::Table: {
            const Table& t = v.as_table();
            int64_t n = t.len();
            if (n > 0 && static_cast<std::size_t>(n) == t.size()) {
                json a = json::array();
                for (const auto& e : t.sequence()) a.push_back(to(e, depth + 1));
                return a;
            }
            json o = json::object();
            t.for_each([&](const Value& k, const Value& val) { o[k.describe()] = to(val, depth + 1); });
            return o;
        }
        default: return nullptr;
    }
}
}  // namespace

std::optional<Value> parse_json(const std::string& text, std::string* error) {
    try {
        return from(json::parse(text, [](int depth, json::parse_event_t, json&) {
            if (depth > kMaxDepth)
                throw std::runtime_error("nested deeper than " + std::to_string(kMaxDepth) + " levels");
            return true;
        }));
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::string to_json(const Value& v, int indent) {
    return to(v, 0).dump(indent, ' ', false, json::error_handler_t::replace);
}

}  // namespace engine
