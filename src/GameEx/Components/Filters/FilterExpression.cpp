/*
 * Builds expressions as tables whose sequence holds the operands and whose "type" field holds the
 * joining word. Items carry no "type", and by that FilterProgram tells them from nested
 * expressions.
 */
#include "GameEx/Components/Filters/FilterExpression.h"

engine::Value FilterExpression::item(const char* key, const char* op, engine::Value value) {
    return engine::Value::list({key, op, std::move(value)});
}

engine::Value FilterExpression::all(std::initializer_list<engine::Value> items) {
    engine::Value e = engine::Value::list(items);
    // "type" is a named field beside the sequence, so it is not read as one more operand.
    e.set("type", "and");
    return e;
}

engine::Value FilterExpression::any(std::initializer_list<engine::Value> items) {
    engine::Value e = engine::Value::list(items);
    e.set("type", "or");
    return e;
}

// The tags "a" and "b" give {{"a", "=", true}, {"b", "=", true}} with type "or". No tags at all
// give an empty "or", which matches nothing.
engine::Value FilterExpression::any_tag(std::initializer_list<const char*> tags) {
    engine::Value e = engine::Value::table();
    for (const char* t : tags) e.push(item(t, "=", true));
    e.set("type", "or");
    return e;
}

// Either part may be nil, which as a filter expression sets no condition.
engine::Value FilterExpression::query(const engine::Value& categories, const engine::Value& properties) {
    return engine::Value::record({{"t_category_filter", categories}, {"t_property_filter", properties}});
}
