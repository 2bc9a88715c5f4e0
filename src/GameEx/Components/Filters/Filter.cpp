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
    Op o;
    return op_of(op, o) && compare(o, key, value);
}

bool Filter::op_of(const engine::Value& op, Op& out) {
    if (!op.is_string()) return false;
    const std::string& o = op.as_string();
    if (o == "=") out = Op::Equal;
    else if (o == "~=") out = Op::Unequal;
    else if (o == ">") out = Op::More;
    else if (o == "<") out = Op::Less;
    else if (o == ">=") out = Op::NoLess;
    else if (o == "<=") out = Op::NoMore;
    else return false;
    return true;
}

bool Filter::compare(Op op, const engine::Value& key, const engine::Value& value) const {
    switch (op) {
        case Op::Equal: return equal_(key, value);
        case Op::Unequal: return unequal_(key, value);
        case Op::More: return more_(key, value);
        case Op::Less: return less_(key, value);
        case Op::NoLess: return noless_(key, value);
        case Op::NoMore: return nomore_(key, value);
    }
    return false;
}
