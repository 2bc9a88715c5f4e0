/*
 * Leaves the reading of an expression to FilterProgram, which calls back compare() for the items
 * it reaches; compare() then picks the comparison that the derived filter supplies.
 */
#include "GameEx/Components/Filters/Filter.h"

#include "GameEx/Components/Filters/FilterProgram.h"

// One reading of the expression rules serves a single test and a query's many.
bool Filter::filter(const engine::Value& expression) const { return FilterProgram(expression).run(*this); }

// out is written only when the result is true, so a caller has to test the result before using it.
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

// No operator is derived from another: a class that supplies only equal_ answers false to "~="
// even where "=" is false too.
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
