/*
 * Answers the comparison hooks of Filter from the properties of one game object. The six operators
 * all go through read, so a missing property or a key that is not a string makes any of them
 * false.
 */
#include "GameEx/Components/Filters/PropertyFilter.h"

#include <functional>

#include "GameEx/Foundations/GameObject.h"

// On false, `out` is left as it was, so callers test the result first.
bool PropertyFilter::read(const engine::Value& key, engine::Value& out) const {
    if (!key.is_string()) return false;
    const Name name(key.as_string());
    if (!c_target_->get_property(name)) return false;
    out = c_target_->get(name);
    return true;
}

// Both sides must be numbers before cmp runs: 5 against the text "3" is false for all four
// orderings.
template <class Cmp>
bool PropertyFilter::ordered(const engine::Value& key, const engine::Value& value, Cmp cmp) const {
    engine::Value v;
    if (!read(key, v)) return false;
    return v.is_number() && value.is_number() && cmp(v.as_number(), value.as_number());
}

bool PropertyFilter::equal_(const engine::Value& key, const engine::Value& value) const {
    engine::Value v;
    return read(key, v) && v == value;
}

// Not the negation of equal_: with the property missing both are false. A held 3 against the text
// "3" is unequal.
bool PropertyFilter::unequal_(const engine::Value& key, const engine::Value& value) const {
    engine::Value v;
    return read(key, v) && v != value;
}

bool PropertyFilter::more_(const engine::Value& key, const engine::Value& value) const {
    return ordered(key, value, std::greater<double>());
}

bool PropertyFilter::less_(const engine::Value& key, const engine::Value& value) const {
    return ordered(key, value, std::less<double>());
}

bool PropertyFilter::noless_(const engine::Value& key, const engine::Value& value) const {
    return ordered(key, value, std::greater_equal<double>());
}

bool PropertyFilter::nomore_(const engine::Value& key, const engine::Value& value) const {
    return ordered(key, value, std::less_equal<double>());
}
