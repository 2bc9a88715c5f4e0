#pragma once
#include <vector>

#include "GameEx/Components/Filters/Filter.h"

// A filter expression read once and then run over many objects: a scene query tests every piece
// against the same expression, and reading the expression's tables again for each piece cost more
// than the tests. Running it gives Filter::filter's answer on the expression as it was read, with
// the same comparisons made in the same order.
class FilterProgram {
public:
    explicit FilterProgram(const engine::Value& expression);
    bool run(const Filter& filter) const;

private:
    enum class Kind { Always, Never, And, Or, Item };
    struct Step {
        Kind kind = Kind::Never;
        Filter::Op op = Filter::Op::Equal;
        engine::Value key, value;
        std::vector<Step> children;
    };
    static Step read(const engine::Value& expression);
    static Step read_item(const engine::Value& item);
    static bool run(const Step& step, const Filter& filter);

    Step root_;
};
