#include "engine/base/Json.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

namespace engine {

using json = nlohmann::ordered_json;

namespace {
// Documents nest no deeper than the writer goes; deeper text is refused before it can exhaust
// the stack of the readers that walk it.
constexpr int kMaxDepth = 200;

// Builds the Value as the text is read, with no document tree in between: config tables and
// level maps are read at every start, and a tree of the whole text first doubled the work.
// Arrays become sequences 1..n (a null keeps its index, so later elements stay in place);
// objects take their keys in document order, a repeated key its last value.
class ValueBuilder {
public:
    std::optional<Value> result;
    std::string error;

    bool null() { return put(Value()); }
    bool boolean(bool b) { return put(Value(b)); }
    bool number_integer(json::number_integer_t n) { return put(Value(static_cast<double>(n))); }
    bool number_unsigned(json::number_unsigned_t n) { return put(Value(static_cast<double>(n))); }
    bool number_float(json::number_float_t n, const json::string_t&) { return put(Value(n)); }
    bool string(json::string_t& text) { return put(Value(std::move(text))); }
    bool binary(json::binary_t&) { return put(Value()); }
    bool start_object(std::size_t) { return open(); }
    bool start_array(std::size_t) { return open(); }
    bool key(json::string_t& k) {
        if (too_deep(open_.size())) return false;
        open_.back().key = Value(std::move(k));
        return true;
    }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error = e.what();
        return false;
    }

private:
    struct Open {
        Value table = Value::table();
        Value key;      // an object's next key, else nil
        int64_t index = 0;  // an array's last index
    };

    bool too_deep(std::size_t levels) {
        if (levels <= static_cast<std::size_t>(kMaxDepth)) return false;
        error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return true;
    }
    bool open() {
        if (too_deep(open_.size())) return false;
        open_.emplace_back();
        return true;
    }
    bool close() {
        Value done = std::move(open_.back().table);
        open_.pop_back();
        return place(std::move(done));
    }
    bool put(Value v) {
        if (too_deep(open_.size())) return false;
        return place(std::move(v));
    }
    bool place(Value v) {
        if (open_.empty()) {
            result = std::move(v);
            return true;
        }
        Open& o = open_.back();
        if (o.key.is_nil()) o.table.set(Value(static_cast<double>(++o.index)), std::move(v));
        else o.table.set(std::move(o.key), std::move(v));
        o.key = Value();
        return true;
    }

    std::vector<Open> open_;
};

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
    ValueBuilder builder;
    bool ok = false;
    try {
        ok = json::sax_parse(text, &builder);
    } catch (const std::exception& e) {
        builder.error = e.what();
    }
    if (ok && builder.result) return std::move(builder.result);
    if (error) *error = builder.error;
    return std::nullopt;
}

std::string to_json(const Value& v, int indent) {
    return to(v, 0).dump(indent, ' ', false, json::error_handler_t::replace);
}

}  // namespace engine
