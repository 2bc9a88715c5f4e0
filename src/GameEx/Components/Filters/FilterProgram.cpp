/*
 * Reads a filter expression once into a tree of steps, which can then be run against many filters
 * without going back to the tables. read() turns "and" and "or" tables into steps with children,
 * and read_item() turns {key, operator, value} into a comparison. run() walks the tree and asks
 * the given filter for the comparisons.
 */
#include "GameEx/Components/Filters/FilterProgram.h"

namespace {
const engine::Value kType("type");
}

FilterProgram::FilterProgram(const engine::Value& expression) : root_(read(expression)) {}

bool FilterProgram::run(const Filter& filter) const { return run(root_, filter); }

FilterProgram::Step FilterProgram::read(const engine::Value& expression) {
    Step step;
    if (expression.is_nil()) {
        step.kind = Kind::Always;
        return step;
    }
    const engine::Value type = expression.get(kType);
    // A missing or unknown type returns the step with its initial kind, which therefore has to be
    // Never for such an expression to come out false.
    if (!type.is_string()) return step;
    if (type.as_string() == "and") step.kind = Kind::And;
    else if (type.as_string() == "or") step.kind = Kind::Or;
    else return step;
    const int64_t n = expression.len();
    for (int64_t i = 1; i <= n; ++i) {
        const engine::Value element = expression.get(engine::Value(i));
        // An element without "type" is an item. One with a "type" goes through read() again, so
        // expressions nest to any depth.
        step.children.push_back(element.get(kType).is_nil() ? read_item(element) : read(element));
    }
    return step;
}

FilterProgram::Step FilterProgram::read_item(const engine::Value& item) {
    Step step;
    // An item with an unknown operator also keeps the initial kind: inside an "and" it makes the
    // whole false, inside an "or" it is passed over.
    if (!Filter::op_of(item.get(engine::Value(2)), step.op)) return step;
    step.kind = Kind::Item;
    step.key = item.get(engine::Value(1));
    step.value = item.get(engine::Value(3));
    return step;
}

// Children run in the order written and stop at the first that decides, so cheap or selective
// conditions pay off in front. With no children an "and" is true and an "or" is false.
bool FilterProgram::run(const Step& step, const Filter& filter) {
    switch (step.kind) {
        case Kind::Always: return true;
        case Kind::Never: return false;
        case Kind::Item: return filter.compare(step.op, step.key, step.value);
        case Kind::And:
            for (const Step& child : step.children)
                if (!run(child, filter)) return false;
            return true;
        case Kind::Or:
            for (const Step& child : step.children)
                if (run(child, filter)) return true;
            return false;
    }
    return false;
}
