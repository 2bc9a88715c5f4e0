#pragma once
#include <initializer_list>

#include "engine/base/Value.h"

// Builds the filter expressions that board queries carry: items {key, operator, value} joined
// by "and" or "or".
class FilterExpression {
public:
    static engine::Value item(const char* key, const char* op, engine::Value value);
    static engine::Value all(std::initializer_list<engine::Value> items);
    static engine::Value any(std::initializer_list<engine::Value> items);
    // A category expression: any of the tags.
    static engine::Value any_tag(std::initializer_list<const char*> tags);
    // A query record {t_category_filter, t_property_filter}.
    static engine::Value query(const engine::Value& categories, const engine::Value& properties);
};
