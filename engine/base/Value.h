#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Table;
class Value;
using Args = std::vector<Value>;
using ValueFunction = std::function<Value(const Args&)>;

namespace detail {
// Shared count of a string, table or function held by values. Not atomic: values live on the
// main thread only.
struct Shared {
    uint32_t refs = 0;
};
}  // namespace detail

// Counted handle to a table (the count is the table's own, shared with every Value holding it).
class TablePtr {
public:
    TablePtr() = default;
    TablePtr(std::nullptr_t) {}
    explicit TablePtr(Table* t);
    TablePtr(const TablePtr& o) : TablePtr(o.t_) {}
    TablePtr(TablePtr&& o) noexcept : t_(std::exchange(o.t_, nullptr)) {}
    ~TablePtr();
    TablePtr& operator=(TablePtr o) noexcept { std::swap(t_, o.t_); return *this; }

    Table* get() const { return t_; }
    Table* operator->() const { return t_; }
    Table& operator*() const { return *t_; }
    explicit operator bool() const { return t_ != nullptr; }
    bool operator==(const TablePtr& o) const { return t_ == o.t_; }

private:
    Table* t_ = nullptr;
};

// A dynamic value: nil, boolean, number, string, table (shared by reference), engine object or
// function. Tables, objects and functions compare by identity; the rest by value. Sixteen bytes:
// a tag and one word; strings, tables and functions are shared with a plain count.
//
//   Value t = Value::table();
//   t.set("name", "red");          // string key
//   t.push(10);                    // sequence key 1 ("1" would be another key)
//   for (auto& [k, v] : t.as_table().entries()) ...   // insertion order
class Value {
public:
    enum class Type : uint8_t { Nil, Boolean, Number, String, Table, Object, Function };

    Value() : num_(0) {}
    Value(std::nullptr_t) : Value() {}
    Value(bool b) : type_(Type::Boolean), num_(b ? 1 : 0) {}
    Value(int n) : type_(Type::Number), num_(n) {}
    Value(long n) : type_(Type::Number), num_(static_cast<double>(n)) {}
    Value(long long n) : type_(Type::Number), num_(static_cast<double>(n)) {}
    Value(unsigned n) : type_(Type::Number), num_(n) {}
    Value(unsigned long n) : type_(Type::Number), num_(static_cast<double>(n)) {}
    Value(unsigned long long n) : type_(Type::Number), num_(static_cast<double>(n)) {}
    Value(double n) : type_(Type::Number), num_(n) {}
    Value(float n) : type_(Type::Number), num_(n) {}
    Value(const char* s);
    Value(std::string s);
    Value(std::string_view s);
    Value(const TablePtr& t);
    Value(ValueFunction f);
    template <class T, class = std::enable_if_t<std::is_base_of_v<Ref, T>>>
    Value(T* obj) : Value(static_cast<Ref*>(obj), 0) {}
    template <class T, class = std::enable_if_t<std::is_base_of_v<Ref, T>>>
    Value(const Ptr<T>& obj) : Value(static_cast<Ref*>(obj.get()), 0) {}

    Value(const Value& o) : type_(o.type_), bits_(o.bits_) { hold(); }
    Value(Value&& o) noexcept : type_(o.type_), bits_(o.bits_) { o.type_ = Type::Nil; }
    Value& operator=(const Value& o) {
        Value copy(o);
        swap(copy);
        return *this;
    }
    Value& operator=(Value&& o) noexcept {
        Value taken(std::move(o));
        swap(taken);
        return *this;
    }
    ~Value() {
        if (counted()) drop();
    }
    void swap(Value& o) noexcept {
        std::swap(type_, o.type_);
        std::swap(bits_, o.bits_);
    }

    // A new empty table, a sequence {1 = a, 2 = b, ...}, a record of string keys.
    static Value table();
    static Value list(std::initializer_list<Value> items);
    static Value list(const std::vector<Value>& items);
    static Value record(std::initializer_list<std::pair<std::string, Value>> fields);

    Type type() const { return type_; }
    const char* type_name() const;
    bool is_nil() const { return type_ == Type::Nil; }
    bool is_bool() const { return type_ == Type::Boolean; }
    bool is_number() const { return type_ == Type::Number; }
    bool is_string() const { return type_ == Type::String; }
    bool is_table() const { return type_ == Type::Table; }
    bool is_object() const { return type_ == Type::Object; }
    bool is_function() const { return type_ == Type::Function; }
    // A whole number that fits a 64-bit integer.
    bool is_integer() const;

    // Truthiness: only nil and false are false.
    bool truthy() const { return !(type_ == Type::Nil || (type_ == Type::Boolean && num_ == 0)); }
    explicit operator bool() const { return truthy(); }

    // Strict accessors: throw std::logic_error on the wrong type, std::out_of_range (one of
    // those) on a number the integer type cannot hold.
    bool as_bool() const;
    double as_number() const;
    int as_int() const;
    int64_t as_int64() const;
    const std::string& as_string() const;
    Table& as_table() const;
    TablePtr table_ptr() const;
    Ref* as_object() const;
    template <class T>
    T* as() const { return type_ == Type::Object ? dynamic_cast<T*>(obj_) : nullptr; }
    const ValueFunction& as_function() const;

    // Lenient accessors: a number or a numeric string converts, anything else (an int out of
    // range included) gives the fallback.
    double to_number(double fallback = 0) const;
    int to_int(int fallback = 0) const;
    std::string to_string(const std::string& fallback = "") const;
    // Is a number, or a string that reads entirely as a number.
    bool is_numeric() const;

    // Table access. get() on a non-table gives nil; set() on a non-table throws.
    Value get(const Value& key) const;
    Value operator[](const Value& key) const { return get(key); }
    Value operator[](const char* key) const { return get(Value(key)); }
    Value operator[](int index) const { return get(Value(index)); }
    void set(const Value& key, Value v) const;
    // Nested read along a path of keys; nil as soon as a step is missing.
    Value path(std::initializer_list<Value> keys) const;
    // Border of the sequence part: count of 1..n present.
    int64_t len() const;
    void push(Value v) const;

    // Calls a function value; calling a non-function throws.
    Value call(const Args& args = {}) const;

    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }
    // Structural equality: tables equal when their keys and values are deep-equal.
    bool deep_equals(const Value& o) const;

    // Equal values hash equal (0 and -0 included); a string's hash is computed once.
    std::size_t hash() const;
    // Short text for logs and messages ("nil", "true", "12", "abc", "table: 0x..").
    std::string describe() const;

private:
    struct StringBox;
    struct FunctionBox;
    Value(Ref* obj, int);
    bool counted() const { return type_ >= Type::String; }
    void hold() const {
        if (!counted()) return;
        if (type_ == Type::Object) obj_->retain();
        else ++box_->refs;
    }
    void drop();
    const StringBox& string_box() const;

    Type type_ = Type::Nil;
    union {
        double num_;
        uint64_t bits_;
        detail::Shared* box_;  // String, Table, Function
        Ref* obj_;             // Object
    };
};

struct ValueHash {
    std::size_t operator()(const Value& v) const { return v.hash(); }
};

// Table with string and number keys ("1" and 1 are distinct), iterated in insertion order.
// Setting a key to nil removes it; a nil or NaN key throws. The sequence border (len) is kept
// up to date by every write, so push is constant time.
//
// Changes made while the table is walked (for_each, or a callback of it) are defined: a key
// erased before the walk reaches it is skipped, a new value of a later key is seen, keys added
// during the walk are not visited, and erased slots are only reclaimed once no walk is running.
class Table : public detail::Shared {
public:
    using Entry = std::pair<Value, Value>;

    Value get(const Value& key) const;
    void set(const Value& key, Value v);
    bool has(const Value& key) const { return find(key, key.hash()) != kAbsent; }
    void erase(const Value& key) { set(key, Value()); }
    void clear();
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    int64_t len() const { return border_; }
    void push(Value v);
    // Inserts at position pos (1-based) of the sequence, shifting later entries up.
    void insert(int64_t pos, Value v);
    // Removes position pos of the sequence, shifting later entries down; returns the removed value.
    Value remove(int64_t pos);

    // Live entries in insertion order.
    std::vector<Entry> entries() const;
    std::vector<Value> keys() const;
    // Values 1..len().
    std::vector<Value> sequence() const;

    template <class F>
    void for_each(F&& f) const {
        Walk walk(*this);
        const std::size_t end = slots_.size();
        const uint32_t epoch = epoch_;
        for (std::size_t i = 0; i < end && epoch == epoch_; ++i) {
            if (slots_[i].first.is_nil()) continue;
            Entry e = slots_[i];  // the callback may grow or rewrite slots_
            f(e.first, e.second);
        }
    }

    // Bytes a live entry takes in the slot list (its index adds a few bytes per bucket).
    static constexpr std::size_t kEntryBytes = sizeof(Entry);

private:
    static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);
    struct Bucket {
        uint32_t slot_plus_one = 0;  // 0: never used; a slot whose key is nil: erased
        uint32_t hash = 0;
    };
    struct Walk {
        explicit Walk(const Table& t) : t(t) { ++t.walking_; }
        ~Walk() { --t.walking_; }
        const Table& t;
    };

    std::size_t find(const Value& key, std::size_t hash) const;
    void add(const Value& key, std::size_t hash, Value v);
    void rebuild_index(std::size_t buckets);
    void compact();

    std::vector<Entry> slots_;  // erased slots keep a nil key until compacted
    std::vector<Bucket> buckets_;
    std::size_t used_buckets_ = 0;
    std::size_t count_ = 0;
    int64_t border_ = 0;
    int64_t top_position_ = 0;  // no key past this one names a sequence position
    uint32_t epoch_ = 0;  // bumped by clear(): a running walk stops
    mutable int walking_ = 0;
};

}  // namespace engine
