#include "GameEx/Components/Filters/Filter.h"

namespace {
const engine::Value kType("type");
}

bool Filter::filter(const engine::Value& expression) const {
    if (expression.is_nil()) return true;
    const engine::Value type = expression.get(kType);
    if (!type.is_string()) return false;
    const bool is_and = type.as_string() == "and";
    if (!is_and && type.as_string() != "or") return false;
    const int64_t n = expression.len();
    for (int64_t i = 1; i <= n; ++i) {
        const engine::Value element = expression.get(engine::Value(i));
        const bool ok = element.get(kType).is_nil() ? item(element) : filter(element);
        if (is_and && !ok) return false;
        if (!is_and && ok) return true;
    }
    return is_and;
}

bool Filter::item(const engine::Value& item) const {
    const engine::Value key = item.get(engine::Value(1));
    const engine::Value op = item.get(engine::Value(2));
    const engine::Value value = item.get(engine::Value(3));
    if (!op.is_string()) return false;
    const std::string& o = op.as_string();
    if (o == "=") return equal_(key, value);
    if (o == "~=") return unequal_(key, value);
    if (o == ">") return more_(key, value);
    if (o == "<") return less_(key, value);
    if (o == ">=") return noless_(key, value);
    if (o == "<=") return nomore_(key, value);
    return false;
}
