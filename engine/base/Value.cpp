/*
 * Implements a tagged value that shares its larger contents by reference count, and the
 * insertion-ordered hash table built on it. A Value carries a number or boolean in place and
 * otherwise points to something counted; the last drop() of a box deletes it. Table keeps its
 * entries in slots_ in insertion order, while buckets_ maps hashes to slot numbers. New keys pass
 * through add(), which also advances the sequence border. Erasing only blanks a slot, and
 * compaction waits until no walk is running. Nil is never stored as a live key or value, so a nil
 * lookup means absence.
 */
#include "engine/base/Value.h"

#include <algorithm>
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

// strtod() stops at the first character it cannot use, so "12px" is refused, while " 12 " gives
// 12. The output is written only on success.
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

// Table picks buckets by the low bits, which are zero in aligned pointers and in many doubles, so
// the high bits must be folded down into them.
std::size_t mix(uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return static_cast<std::size_t>(x);
}
}  // namespace

struct Value::StringBox : detail::Shared {
    explicit StringBox(std::string s) : text(std::move(s)) {}
    std::string text;
    mutable std::size_t hash = 0;  // 0: not computed yet
};

struct Value::FunctionBox : detail::Shared {
    explicit FunctionBox(ValueFunction f) : fn(std::move(f)) {}
    ValueFunction fn;
};

// A new Table starts at zero references, so its first handle brings the count to one.
TablePtr::TablePtr(Table* t) : t_(t) {
    if (t_) ++t_->refs;
}

TablePtr::~TablePtr() {
    if (t_ && --t_->refs == 0) delete t_;
}

// A null C string becomes an empty string, whereas a null table, function or object becomes nil.
Value::Value(const char* s) : Value(std::string(s ? s : "")) {}
Value::Value(std::string_view s) : Value(std::string(s)) {}
Value::Value(std::string s) : type_(Type::String), box_(new StringBox(std::move(s))) { box_->refs = 1; }
Value::Value(const TablePtr& t) : Value() {
    if (!t) return;
    type_ = Type::Table;
    box_ = t.get();
    ++box_->refs;
}
Value::Value(ValueFunction f) : Value() {
    if (!f) return;
    type_ = Type::Function;
    box_ = new FunctionBox(std::move(f));
    box_->refs = 1;
}
Value::Value(Ref* obj, int) : Value() {
    if (!obj) return;
    type_ = Type::Object;
    obj_ = obj;
    obj_->retain();
}

void Value::drop() {
    const Type t = type_;
    // The tag is cleared first, so code run by the release below finds nil here and not a dying
    // object.
    type_ = Type::Nil;
    if (t == Type::Object) {
        obj_->release();
        return;
    }
    if (--box_->refs != 0) return;
    switch (t) {
        // detail::Shared has no virtual destructor, so each box must be deleted as the type it was
        // created as.
        case Type::String: delete static_cast<StringBox*>(box_); break;
        case Type::Table: delete static_cast<Table*>(box_); break;
        case Type::Function: delete static_cast<FunctionBox*>(box_); break;
        default: break;
    }
}

const Value::StringBox& Value::string_box() const { return *static_cast<const StringBox*>(box_); }

Value Value::table() { return Value(TablePtr(new Table())); }

Value Value::list(std::initializer_list<Value> items) {
    Value t = table();
    // push() skips nil, so {1, nil, 3} becomes a sequence of two with 3 at position 2.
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
    // A nil field is not stored. A repeated name keeps its first place in the order and takes the
    // later non-nil value.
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
    // 9.2e18 lies just under 2^63, about 9.223e18, so a number that passes can be cast to int64_t
    // without overflow.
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
    return string_box().text;
}
Table& Value::as_table() const {
    if (type_ != Type::Table) wrong_type("table", *this);
    return *static_cast<Table*>(box_);
}
TablePtr Value::table_ptr() const { return TablePtr(&as_table()); }
Ref* Value::as_object() const {
    if (type_ != Type::Object) wrong_type("object", *this);
    return obj_;
}
const ValueFunction& Value::as_function() const {
    if (type_ != Type::Function) wrong_type("function", *this);
    return static_cast<const FunctionBox*>(box_)->fn;
}

bool Value::is_numeric() const {
    double d;
    return type_ == Type::Number || (type_ == Type::String && parse_number(string_box().text, d));
}

double Value::to_number(double fallback) const {
    if (type_ == Type::Number) return num_;
    double d;
    if (type_ == Type::String && parse_number(string_box().text, d)) return d;
    return fallback;
}

int Value::to_int(int fallback) const {
    // NaN stands for "not numeric" here, so the fallback depends on fits_int() answering false for
    // it.
    const double d = to_number(NAN);
    return fits_int(d) ? static_cast<int>(d) : fallback;
}

std::string Value::to_string(const std::string& fallback) const {
    if (type_ == Type::String) return string_box().text;
    // Numbers are printed with 14 significant digits: 12.0 gives "12" and 0.1 + 0.2 gives "0.3".
    // Booleans get the fallback, unlike in describe().
    if (type_ == Type::Number) return describe();
    return fallback;
}

Value Value::get(const Value& key) const {
    if (type_ != Type::Table) return Value();
    return static_cast<const Table*>(box_)->get(key);
}

void Value::set(const Value& key, Value v) const { as_table().set(key, std::move(v)); }

Value Value::path(std::initializer_list<Value> keys) const {
    // With no keys, the value itself is the result.
    Value cur = *this;
    for (const auto& k : keys) {
        if (!cur.is_table()) return Value();
        cur = cur.get(k);
    }
    return cur;
}

int64_t Value::len() const {
    // Counts bytes, not characters. Types other than string and table throw in as_table().
    if (type_ == Type::String) return static_cast<int64_t>(string_box().text.size());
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
        // Two values sharing one box are equal without comparing the text.
        case Type::String: return box_ == o.box_ || string_box().text == o.string_box().text;
        case Type::Table:
        case Type::Function: return box_ == o.box_;
        case Type::Object: return obj_ == o.obj_;
    }
    return false;
}

bool Value::deep_equals(const Value& o) const {
    if (type_ != Type::Table || o.type_ != Type::Table) return *this == o;
    if (box_ == o.box_) return true;
    const Table& mine = as_table();
    const Table& theirs = o.as_table();
    // With equal sizes one direction is enough: if every key here is matched in the other table,
    // that table has no key left over.
    if (mine.size() != theirs.size()) return false;
    bool same = true;
    mine.for_each([&](const Value& k, const Value& v) {
        // for_each() cannot stop early, so the flag skips the remaining comparisons. A key missing
        // from the other table reads as nil, which no stored value equals.
        if (same && !v.deep_equals(theirs.get(k))) same = false;
    });
    return same;
}

std::size_t Value::hash() const {
    switch (type_) {
        case Type::Nil: return 0;
        case Type::Boolean: return num_ != 0 ? 1 : 2;
        // 0.0 and -0.0 compare equal but differ in their bits, so both must hash as 0.
        case Type::Number: return mix(num_ == 0 ? 0 : bits_);
        case Type::String: {
            const StringBox& s = string_box();
            // The text does not change once boxed, so the cached hash stays valid. A hash that
            // came out as 0 would just be computed again.
            if (s.hash == 0) s.hash = std::hash<std::string_view>()(s.text) ^ 0x9e3779b97f4a7c15ULL;
            return s.hash;
        }
        case Type::Table:
        // Hashing the address matches operator==, which compares these types by identity.
        case Type::Function: return mix(reinterpret_cast<uintptr_t>(box_));
        case Type::Object: return mix(reinterpret_cast<uintptr_t>(obj_));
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
        case Type::String: return string_box().text;
        case Type::Table: std::snprintf(buf, sizeof buf, "table: %p", static_cast<void*>(box_)); return buf;
        case Type::Object: std::snprintf(buf, sizeof buf, "object: %p", static_cast<void*>(obj_)); return buf;
        case Type::Function: std::snprintf(buf, sizeof buf, "function: %p", static_cast<void*>(box_)); return buf;
    }
    return "?";
}

// ---- Table ----

namespace {
void check_key(const Value& key) {
    // A nil key marks an erased slot and NaN never equals itself, so an entry stored under either
    // could not be found again.
    if (key.is_nil()) throw std::logic_error("Table: nil key");
    if (key.is_number() && std::isnan(key.as_number())) throw std::logic_error("Table: NaN key");
}

// The sequence position a key names, or 0 when it names none.
int64_t position_of(const Value& key) {
    // 2.0 gives position 2; 2.5, 0, -1 and the string "2" give 0.
    if (!key.is_number()) return 0;
    const double d = key.as_number();
    return d >= 1 && d < 9.2e18 && std::floor(d) == d ? static_cast<int64_t>(d) : 0;
}
}  // namespace

std::size_t Table::find(const Value& key, std::size_t hash) const {
    if (buckets_.empty()) return kAbsent;
    const std::size_t mask = buckets_.size() - 1;
    const auto h32 = static_cast<uint32_t>(hash);
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Bucket& b = buckets_[i];
        // add() leaves at least half of the buckets never used, so the probe always reaches one
        // and ends. Buckets of erased entries do not stop it, since keys placed beyond them must
        // stay reachable.
        if (b.slot_plus_one == 0) return kAbsent;
        // The stored 32 bits rule out most other keys without reading slots_; a match still needs
        // the full comparison below.
        if (b.hash != h32) continue;
        const Entry& e = slots_[b.slot_plus_one - 1];
        if (!e.first.is_nil() && e.first == key) return b.slot_plus_one - 1;
    }
}

Value Table::get(const Value& key) const {
    const std::size_t slot = find(key, key.hash());
    return slot == kAbsent ? Value() : slots_[slot].second;
}

void Table::set(const Value& key, Value v) {
    check_key(key);
    const std::size_t hash = key.hash();
    const std::size_t slot = find(key, hash);
    if (slot == kAbsent) {
        if (!v.is_nil()) add(key, hash, std::move(v));
        return;
    }
    if (!v.is_nil()) {
        // The entry keeps its slot, so overwriting a key does not change its place in the order.
        slots_[slot].second = std::move(v);
        return;
    }
    Entry gone = std::move(slots_[slot]);  // released after the table is consistent
    slots_[slot] = Entry();
    --count_;
    const int64_t pos = position_of(key);
    // Erasing 3 from positions 1 to 5 drops the border to 2. Keys 4 and 5 stay, and count again
    // once 3 is set.
    if (pos >= 1 && pos <= border_) border_ = pos - 1;
    // Walks go by slot index, so entries may move only when none is running. With 40 slots,
    // compaction starts when 19 live entries remain.
    if (walking_ == 0 && slots_.size() > 16 && count_ * 2 < slots_.size()) compact();
}

// The key after the border is never present, so the new entry goes in without a lookup.
void Table::push(Value v) {
    if (v.is_nil()) return;
    const Value key(static_cast<double>(border_ + 1));
    add(key, key.hash(), std::move(v));
}

void Table::add(const Value& key, std::size_t hash, Value v) {
    // The first key makes 8 buckets. The fifth finds 4 used, and 5 * 2 > 8 triggers a rebuild,
    // which goes to 32.
    if ((used_buckets_ + 1) * 2 > buckets_.size()) rebuild_index(8);
    const std::size_t mask = buckets_.size() - 1;
    std::size_t i = hash & mask;
    while (buckets_[i].slot_plus_one != 0 && !slots_[buckets_[i].slot_plus_one - 1].first.is_nil()) i = (i + 1) & mask;
    // A bucket taken over from an erased entry was counted already.
    if (buckets_[i].slot_plus_one == 0) ++used_buckets_;
    buckets_[i] = Bucket{static_cast<uint32_t>(slots_.size() + 1), static_cast<uint32_t>(hash)};
    slots_.emplace_back(key, std::move(v));
    ++count_;
    const int64_t pos = position_of(key);
    // Bounds the loop below, so appending past the highest position needs no lookup. With 1 and 3
    // present, setting 2 moves the border from 1 to 3. Erasing does not lower this value, which
    // remains a valid upper bound.
    top_position_ = std::max(top_position_, pos);
    if (pos == border_ + 1)
        do ++border_;
        while (border_ < top_position_ && has(Value(static_cast<double>(border_ + 1))));
}

// Drops the buckets of erased entries but leaves slots_ and its numbering alone, so it may run
// during a walk. The argument must be a power of two, as the mask relies on it.
void Table::rebuild_index(std::size_t buckets) {
    std::size_t live = 0;
    for (const auto& e : slots_) live += !e.first.is_nil();
    while ((live + 1) * 4 > buckets) buckets *= 2;  // room to grow before the next rebuild
    buckets_.assign(buckets, Bucket());
    used_buckets_ = 0;
    const std::size_t mask = buckets - 1;
    for (std::size_t s = 0; s < slots_.size(); ++s) {
        if (slots_[s].first.is_nil()) continue;
        const std::size_t hash = slots_[s].first.hash();
        std::size_t i = hash & mask;
        while (buckets_[i].slot_plus_one != 0) i = (i + 1) & mask;
        buckets_[i] = Bucket{static_cast<uint32_t>(s + 1), static_cast<uint32_t>(hash)};
        ++used_buckets_;
    }
}

void Table::compact() {
    std::vector<Entry> live;
    live.reserve(count_);
    for (auto& e : slots_)
        if (!e.first.is_nil()) live.push_back(std::move(e));
    // Slot numbers change here, so the old index is useless until it is rebuilt.
    slots_ = std::move(live);
    rebuild_index(8);
}

void Table::clear() {
    std::vector<Entry> gone = std::move(slots_);  // values released after the table is empty
    slots_.clear();
    buckets_.clear();
    used_buckets_ = 0;
    count_ = 0;
    border_ = 0;
    top_position_ = 0;
    // Stops a running walk even when its callback has refilled the table, whose slots would no
    // longer be the ones the walk began with.
    ++epoch_;
}

void Table::insert(int64_t pos, Value v) {
    int64_t n = len();
    if (pos < 1 || pos > n + 1) throw std::logic_error("Table: insert position out of range");
    // Shifts from the top so that no value is overwritten before it is copied: inserting x at 2 in
    // {a, b, c} writes 4 = c, 3 = b, then 2 = x.
    for (int64_t i = n; i >= pos; --i) set(Value(static_cast<double>(i + 1)), get(Value(static_cast<double>(i))));
    set(Value(static_cast<double>(pos)), std::move(v));
}

Value Table::remove(int64_t pos) {
    int64_t n = len();
    if (pos < 1 || pos > n) return Value();
    Value out = get(Value(static_cast<double>(pos)));
    // Shifts from the bottom: removing 1 from {a, b, c} writes 1 = b and 2 = c, and erasing key 3
    // afterwards brings the border to 2.
    for (int64_t i = pos; i < n; ++i) set(Value(static_cast<double>(i)), get(Value(static_cast<double>(i + 1))));
    set(Value(static_cast<double>(n)), Value());
    return out;
}

// The copies hold their own references, so the result stays valid when the table changes later.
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
    out.reserve(static_cast<std::size_t>(border_));
    // Reads by position because slot order can differ, as when key 2 was set before key 1.
    for (int64_t i = 1; i <= border_; ++i) out.push_back(get(Value(static_cast<double>(i))));
    return out;
}

}  // namespace engine
