#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Table;
class Value;
using TablePtr = std::shared_ptr<Table>;
using Args = std::vector<Value>;
using Function = std::function<Value(const Args&)>;

// A dynamic value: nil, boolean, number, string, table (shared by reference), engine object or
// function. Tables, objects and functions compare by identity; the rest by value.
class Value {
public:
    enum class Type { Nil, Boolean, Number, String, Table, Object, Function };

    Value() = default;
    Value(std::nullptr_t) {}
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
    Value(std::string_view s) : Value(std::string(s)) {}
    Value(TablePtr t);
    Value(Function f);
    template <class T, class = std::enable_if_t<std::is_base_of_v<Ref, T>>>
    Value(T* obj) : Value(static_cast<Ref*>(obj), 0) {}
    template <class T, class = std::enable_if_t<std::is_base_of_v<Ref, T>>>
    Value(const Ptr<T>& obj) : Value(static_cast<Ref*>(obj.get()), 0) {}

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
    const TablePtr& table_ptr() const;
    Ref* as_object() const;
    template <class T>
    T* as() const { return type_ == Type::Object ? dynamic_cast<T*>(obj_.get()) : nullptr; }
    const Function& as_function() const;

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

    std::size_t hash() const;
    // Short text for logs and messages ("nil", "true", "12", "abc", "table: 0x..").
    std::string describe() const;

private:
    Value(Ref* obj, int);
    Type type_ = Type::Nil;
    double num_ = 0;
    std::shared_ptr<const std::string> str_;
    TablePtr tab_;
    Ptr<Ref> obj_;
    std::shared_ptr<Function> fn_;
};

struct ValueHash {
    std::size_t operator()(const Value& v) const { return v.hash(); }
};

// Table with string and number keys ("1" and 1 are distinct), iterated in insertion order.
// Setting a key to nil removes it.
class Table {
public:
    using Entry = std::pair<Value, Value>;

    Value get(const Value& key) const;
    void set(const Value& key, Value v);
    bool has(const Value& key) const;
    void erase(const Value& key) { set(key, Value()); }
    void clear();
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    int64_t len() const;
    void push(Value v) { set(Value(static_cast<double>(len() + 1)), std::move(v)); }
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
        for (const auto& e : slots_)
            if (!e.first.is_nil()) f(e.first, e.second);
    }

private:
    void compact();
    std::vector<Entry> slots_;  // erased slots keep a nil key until compacted
    std::unordered_map<Value, std::size_t, ValueHash> index_;
    std::size_t count_ = 0;
};

}  // namespace engine
