#include "engine/base/Value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "engine/base/NumberRange.h"

namespace engine {

namespace {
[[noreturn]] void wrong_type(const char* want, const Value& v) {
    throw std::logic_error(std::string("Value: expected ") + want + ", got " + v.type_name());
}

bool parse_number(const std::string& s, double& out) {
    if (s.empty()) return false;
    const char* b = s.c_str();
    char* end = nullptr;
    double d = std::strtod(b, &end);
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    if (end == b || *end != '\0') return false;
    out = d;
    return true;
}
}  // namespace

Value::Value(const char* s) : type_(Type::String), str_(std::make_shared<const std::string>(s ? s : "")) {}
Value::Value(std::string s) : type_(Type::String), str_(std::make_shared<const std::string>(std::move(s))) {}
Value::Value(TablePtr t) {
    if (t) { type_ = Type::Table; tab_ = std::move(t); }
}
Value::Value(Function f) {
    if (f) { type_ = Type::Function; fn_ = std::make_shared<Function>(std::move(f)); }
}
Value::Value(Ref* obj, int) {
    if (obj) { type_ = Type::Object; obj_ = Ptr<Ref>(obj); }
}

Value Value::table() { return Value(std::make_shared<Table>()); }

Value Value::list(std::initializer_list<Value> items) {
    Value t = table();
    for (const auto& v : items) t.push(v);
    return t;
}

Value Value::list(const std::vector<Value>& items) {
    Value t = table();
    for (const auto& v : items) t.push(v);
    return t;
}

Value Value::record(std::initializer_list<std::pair<std::string, Value>> fields) {
    Value t = table();
    for (const auto& [k, v] : fields) t.set(Value(k), v);
    return t;
}

const char* Value::type_name() const {
    switch (type_) {
        case Type::Nil: return "nil";
        case Type::Boolean: return "boolean";
        case Type::Number: return "number";
        case Type::String: return "string";
        case Type::Table: return "table";
        case Type::Object: return "object";
        case Type::Function: return "function";
    }
    return "?";
}

bool Value::is_integer() const {
    return type_ == Type::Number && std::isfinite(num_) && std::floor(num_) == num_ &&
           std::fabs(num_) < 9.2e18;
}

bool Value::as_bool() const {
    if (type_ != Type::Boolean) wrong_type("boolean", *this);
    return num_ != 0;
}
double Value::as_number() const {
    if (type_ != Type::Number) wrong_type("number", *this);
    return num_;
}
int Value::as_int() const {
    const double d = as_number();
    if (!fits_int(d)) throw std::out_of_range("Value: " + describe() + " does not fit an int");
    return static_cast<int>(d);
}
int64_t Value::as_int64() const {
    const double d = as_number();
    if (!fits_int64(d)) throw std::out_of_range("Value: " + describe() + " does not fit a 64-bit integer");
    return static_cast<int64_t>(d);
}
const std::string& Value::as_string() const {
    if (type_ != Type::String) wrong_type("string", *this);
    return *str_;
}
Table& Value::as_table() const {
    if (type_ != Type::Table) wrong_type("table", *this);
    return *tab_;
}
const TablePtr& Value::table_ptr() const {
    if (type_ != Type::Table) wrong_type("table", *this);
    return tab_;
}
Ref* Value::as_object() const {
    if (type_ != Type::Object) wrong_type("object", *this);
    return obj_.get();
}
const Function& Value::as_function() const {
    if (type_ != Type::Function) wrong_type("function", *this);
    return *fn_;
}

bool Value::is_numeric() const {
    double d;
    return type_ == Type::Number || (type_ == Type::String && parse_number(*str_, d));
}

double Value::to_number(double fallback) const {
    if (type_ == Type::Number) return num_;
    double d;
    if (type_ == Type::String && parse_number(*str_, d)) return d;
    return fallback;
}

int Value::to_int(int fallback) const {
    const double d = to_number(NAN);
    return fits_int(d) ? static_cast<int>(d) : fallback;
}

std::string Value::to_string(const std::string& fallback) const {
    if (type_ == Type::String) return *str_;
    if (type_ == Type::Number) return describe();
    return fallback;
}

Value Value::get(const Value& key) const {
    if (type_ != Type::Table) return Value();
    return tab_->get(key);
}

void Value::set(const Value& key, Value v) const { as_table().set(key, std::move(v)); }

Value Value::path(std::initializer_list<Value> keys) const {
    Value cur = *this;
    for (const auto& k : keys) {
        if (!cur.is_table()) return Value();
        cur = cur.get(k);
    }
    return cur;
}

int64_t Value::len() const {
    if (type_ == Type::String) return static_cast<int64_t>(str_->size());
    return as_table().len();
}

void Value::push(Value v) const { as_table().push(std::move(v)); }

Value Value::call(const Args& args) const { return as_function()(args); }

bool Value::operator==(const Value& o) const {
    if (type_ != o.type_) return false;
    switch (type_) {
        case Type::Nil: return true;
        case Type::Boolean:
        case Type::Number: return num_ == o.num_;
        case Type::String: return str_ == o.str_ || *str_ == *o.str_;
        case Type::Table: return tab_ == o.tab_;
        case Type::Object: return obj_ == o.obj_;
        case Type::Function: return fn_ == o.fn_;
    }
    return false;
}

bool Value::deep_equals(const Value& o) const {
    if (type_ != Type::Table || o.type_ != Type::Table) return *this == o;
    if (tab_ == o.tab_) return true;
    if (tab_->size() != o.tab_->size()) return false;
    bool same = true;
    tab_->for_each([&](const Value& k, const Value& v) {
        if (same && !v.deep_equals(o.tab_->get(k))) same = false;
    });
    return same;
}

std::size_t Value::hash() const {
    switch (type_) {
        case Type::Nil: return 0;
        case Type::Boolean: return num_ != 0 ? 1 : 2;
        case Type::Number: return std::hash<double>()(num_ == 0 ? 0.0 : num_);
        case Type::String: return std::hash<std::string>()(*str_) ^ 0x9e3779b97f4a7c15ULL;
        case Type::Table: return std::hash<const void*>()(tab_.get());
        case Type::Object: return std::hash<const void*>()(obj_.get());
        case Type::Function: return std::hash<const void*>()(fn_.get());
    }
    return 0;
}

std::string Value::describe() const {
    char buf[64];
    switch (type_) {
        case Type::Nil: return "nil";
        case Type::Boolean: return num_ != 0 ? "true" : "false";
        case Type::Number:
            std::snprintf(buf, sizeof buf, "%.14g", num_);
            return buf;
        case Type::String: return *str_;
        case Type::Table: std::snprintf(buf, sizeof buf, "table: %p", static_cast<void*>(tab_.get())); return buf;
        case Type::Object: std::snprintf(buf, sizeof buf, "object: %p", static_cast<void*>(obj_.get())); return buf;
        case Type::Function: std::snprintf(buf, sizeof buf, "function: %p", static_cast<void*>(fn_.get())); return buf;
    }
    return "?";
}

// ---- Table ----

namespace {
void check_key(const Value& key) {
    if (key.is_nil()) throw std::logic_error("Table: nil key");
    if (key.is_number() && std::isnan(key.as_number())) throw std::logic_error("Table: NaN key");
}
}  // namespace

Value Table::get(const Value& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? Value() : slots_[it->second].second;
}

bool Table::has(const Value& key) const { return index_.count(key) != 0; }

void Table::set(const Value& key, Value v) {
    check_key(key);
    auto it = index_.find(key);
    if (it != index_.end()) {
        if (v.is_nil()) {
            slots_[it->second] = Entry();
            index_.erase(it);
            --count_;
            if (slots_.size() > 16 && count_ * 2 < slots_.size()) compact();
        } else {
            slots_[it->second].second = std::move(v);
        }
        return;
    }
    if (v.is_nil()) return;
    index_.emplace(key, slots_.size());
    slots_.emplace_back(key, std::move(v));
    ++count_;
}

void Table::compact() {
    std::vector<Entry> live;
    live.reserve(count_);
    for (auto& e : slots_)
        if (!e.first.is_nil()) live.push_back(std::move(e));
    slots_ = std::move(live);
    index_.clear();
    for (std::size_t i = 0; i < slots_.size(); ++i) index_.emplace(slots_[i].first, i);
}

void Table::clear() {
    slots_.clear();
    index_.clear();
    count_ = 0;
}

int64_t Table::len() const {
    int64_t n = 0;
    while (has(Value(static_cast<double>(n + 1)))) ++n;
    return n;
}

void Table::insert(int64_t pos, Value v) {
    int64_t n = len();
    if (pos < 1 || pos > n + 1) throw std::logic_error("Table: insert position out of range");
    for (int64_t i = n; i >= pos; --i) set(Value(static_cast<double>(i + 1)), get(Value(static_cast<double>(i))));
    set(Value(static_cast<double>(pos)), std::move(v));
}

Value Table::remove(int64_t pos) {
    int64_t n = len();
    if (pos < 1 || pos > n) return Value();
    Value out = get(Value(static_cast<double>(pos)));
    for (int64_t i = pos; i < n; ++i) set(Value(static_cast<double>(i)), get(Value(static_cast<double>(i + 1))));
    set(Value(static_cast<double>(n)), Value());
    return out;
}

std::vector<Table::Entry> Table::entries() const {
    std::vector<Entry> out;
    out.reserve(count_);
    for_each([&](const Value& k, const Value& v) { out.emplace_back(k, v); });
    return out;
}

std::vector<Value> Table::keys() const {
    std::vector<Value> out;
    out.reserve(count_);
    for_each([&](const Value& k, const Value&) { out.push_back(k); });
    return out;
}

std::vector<Value> Table::sequence() const {
    std::vector<Value> out;
    for (int64_t i = 1;; ++i) {
        auto it = index_.find(Value(static_cast<double>(i)));
        if (it == index_.end()) break;
        out.push_back(slots_[it->second].second);
    }
    return out;
}

}  // namespace engine
