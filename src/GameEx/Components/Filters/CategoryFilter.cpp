/*
 * Matches when the target's having the tag agrees with the boolean asked for, so {"key", "=",
 * false} accepts a target without the tag "key".
 */
#include "GameEx/Components/Filters/CategoryFilter.h"

#include "GameEx/Foundations/Category.h"

bool CategoryFilter::equal_(const engine::Value& key, const engine::Value& value) const {
    if (!value.is_bool() || !key.is_string()) return false;
    return c_target_->has(key.as_string()) == value.as_bool();
}
