#pragma once
#include "engine/base/Value.h"

// Evaluates filter expressions: a table whose "type" is "and" or "or" and whose sequence holds
// nested expressions (elements with a "type") or items {key, operator, value}. Operators "=",
// "~=", ">", "<", ">=", "<=" map to the comparisons below; one a class does not supply is false.
class Filter {
public:
    enum class Op { Equal, Unequal, More, Less, NoLess, NoMore };

    virtual ~Filter() = default;

    // No expression (nil) is true; an "and" stops at its first false element, an "or" at its
    // first true one; any other type, or none, is false.
    bool filter(const engine::Value& expression) const;
    // False for an operator that is not one of the six.
    static bool op_of(const engine::Value& op, Op& out);
    bool compare(Op op, const engine::Value& key, const engine::Value& value) const;

protected:
    virtual bool equal_(const engine::Value& key, const engine::Value& value) const { return false; }
    virtual bool unequal_(const engine::Value& key, const engine::Value& value) const { return false; }
    virtual bool more_(const engine::Value& key, const engine::Value& value) const { return false; }
    virtual bool less_(const engine::Value& key, const engine::Value& value) const { return false; }
    virtual bool noless_(const engine::Value& key, const engine::Value& value) const { return false; }
    virtual bool nomore_(const engine::Value& key, const engine::Value& value) const { return false; }
};
