/*
 * Checks tag and property filters against one small piece. Expressions are nested lists whose
 * "type" says how their items combine, and tables of cases pair each with its expected answer.
 * Each case runs twice, once through the object's own filter method and once through a
 * FilterProgram built from the expression, so the two routes must agree. Counting the reads of
 * "state" then shows where evaluation stops.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameEx/Components/Filters/CategoryFilter.h"
#include "GameEx/Components/Filters/FilterProgram.h"
#include "GameEx/Components/Filters/PropertyFilter.h"
#include "GameEx/Foundations/GameObject.h"
#include "GameEx/Foundations/PropertyParam.h"

using engine::Value;

namespace {

// An item is a plain three-element list of key, operator and wanted value; unlike an expression it
// carries no "type".
Value item(const char* key, const char* op, Value v) { return Value::list({key, op, std::move(v)}); }
// The elements sit in the list part and "type" is set beside them as a named field, so an empty
// element list still has its type.
Value expr(const char* type, std::initializer_list<Value> elements) {
    Value e = Value::list(elements);
    e.set("type", type);
    return e;
}

// Holds "state" and "color", counts the reads of "state".
class Piece : public GameObject {
public:
    // The table extends the base class's own hooks and is built once for all pieces. The hook runs
    // after each read of "state", which makes the reads countable.
    static const HookTable& hook_table() {
        static const HookTable t(GameObject::hook_table(), {{"after_get_state", handler_of<&Piece::after_get_state>()}});
        return t;
    }
    Piece() {
        use_hooks(hook_table());
        get_category().add("normal");
        get_category().add("red");
        // "layers" is a number and "volume" a text of digits, so the cases can show that the
        // filter converts neither way.
        register_properties_with_config({{"state", "normal"}, {"color", "red"}, {"layers", 2}, {"volume", "7"}});
    }
    void after_get_state(Message&) { ++state_reads; }
    int state_reads = 0;
};

struct Case {
    const char* what;
    Value expression;
    bool expected;
};

}  // namespace

TEST(CategoryFilter, TagExpressions) {
    auto piece = engine::make<Piece>();
    // An empty "and" holds and an empty "or" fails. A missing expression passes everything, but a
    // list without a known type is false, also when nested. Tags compare only by "=" with a real
    // boolean: the text "true" does not match.
    const std::vector<Case> cases = {
        {"no expression", Value(), true},
        {"empty and", expr("and", {}), true},
        {"empty or", expr("or", {}), false},
        {"tag present", expr("and", {item("normal", "=", true)}), true},
        {"tag absent asked absent", expr("and", {item("special", "=", false)}), true},
        {"one of two tags", expr("or", {item("random", "=", true), item("normal", "=", true)}), true},
        {"nested or then empty and",
         expr("and", {expr("or", {item("random", "=", true), item("red", "=", true)}), expr("and", {})}), true},
        {"nested or that fails", expr("and", {expr("or", {item("random", "=", true)}), expr("and", {})}), false},
        {"text true is not true", expr("and", {item("normal", "=", "true")}), false},
        {"other operators are false for tags", expr("or", {item("normal", "~=", false), item("normal", ">", true)}),
         false},
        {"list without type", Value::list({item("normal", "=", true)}), false},
        {"nested element of unknown type", expr("and", {expr("xor", {item("normal", "=", true)})}), false},
        {"unknown operator", expr("and", {item("normal", "==", true)}), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(piece->category_filter(c.expression), c.expected) << c.what;
        // The program is built from the expression alone and meets the piece only in run, through
        // an adapter over its tags.
        EXPECT_EQ(FilterProgram(c.expression).run(CategoryFilter(piece->get_category())), c.expected) << c.what << ", read once";
    }
}

TEST(PropertyFilter, PropertyExpressions) {
    auto piece = engine::make<Piece>();
    // A property the piece lacks fails even "~=", so "missing" ~= "remove" is false. Ordering
    // needs numbers on the piece: "volume" holds "7" and is not greater than 1.
    const std::vector<Case> cases = {
        {"no expression", Value(), true},
        {"state and colour", expr("and", {item("state", "=", "normal"), item("color", "=", "red")}), true},
        {"wrong colour", expr("and", {item("state", "=", "normal"), item("color", "=", "blue")}), false},
        {"unequal held", expr("and", {item("color", "~=", "blue")}), true},
        {"unequal on a property not held", expr("and", {item("missing", "~=", "remove")}), false},
        {"number is not its text", expr("and", {item("layers", "=", "2")}), false},
        {"text is not its number", expr("and", {item("volume", "=", 7)}), false},
        {"ordering on numbers", expr("and", {item("layers", ">", 1), item("layers", "<", 3), item("layers", ">=", 2),
                                             item("layers", "<=", 2)}),
         true},
        {"ordering fails", expr("or", {item("layers", ">", 2), item("layers", "<", 2)}), false},
        {"ordering on text is false", expr("or", {item("volume", ">", 1), item("color", "<", "z")}), false},
        {"unknown operator", expr("and", {item("color", "is", "red")}), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(piece->property_filter(c.expression), c.expected) << c.what;
        EXPECT_EQ(FilterProgram(c.expression).run(PropertyFilter(*piece)), c.expected) << c.what << ", read once";
    }
}

TEST(PropertyFilter, AndStopsAtTheFirstFalseItem) {
    auto piece = engine::make<Piece>();
    // The counter starts from zero here, so reads made while the piece was being built cannot
    // spoil the counts.
    piece->state_reads = 0;
    // The colour is red, so the first item already fails the "and" and "state" is never read.
    EXPECT_FALSE(piece->property_filter(expr("and", {item("color", "=", "blue"), item("state", "=", "normal")})));
    EXPECT_EQ(piece->state_reads, 0);
    // For an "or" the first true item settles it, again without a read of "state".
    EXPECT_TRUE(piece->property_filter(expr("or", {item("color", "=", "red"), item("state", "=", "normal")})));
    EXPECT_EQ(piece->state_reads, 0);
    // Only when the first item leaves the answer open is "state" read, exactly once.
    EXPECT_TRUE(piece->property_filter(expr("and", {item("color", "=", "red"), item("state", "=", "normal")})));
    EXPECT_EQ(piece->state_reads, 1);
}

TEST(PropertyFilter, ReadOnceStopsWhereTheExpressionDoes) {
    auto piece = engine::make<Piece>();
    const FilterProgram and_fails(expr("and", {item("color", "=", "blue"), item("state", "=", "normal")}));
    const FilterProgram or_holds(expr("or", {item("color", "=", "red"), item("state", "=", "normal")}));
    // On a red piece the inner "and" reads "state", fails on the colour, and the second branch
    // reads "state" again: two reads.
    const FilterProgram nested(expr("or", {expr("and", {item("state", "=", "normal"), item("color", "=", "blue")}),
                                           item("state", "~=", "removed")}));
    piece->state_reads = 0;
    EXPECT_FALSE(and_fails.run(PropertyFilter(*piece)));
    EXPECT_TRUE(or_holds.run(PropertyFilter(*piece)));
    EXPECT_EQ(piece->state_reads, 0);
    EXPECT_TRUE(nested.run(PropertyFilter(*piece)));
    EXPECT_EQ(piece->state_reads, 2);
    // Run again on a changed object, the program reads the object anew.
    piece->set("color", "blue");
    // With the colour now blue, the "and" goes on to its second item and adds the third read.
    EXPECT_TRUE(and_fails.run(PropertyFilter(*piece)));
    // The inner "and" now holds, so the outer "or" stops there. That is one read instead of two,
    // and the total is 4.
    EXPECT_TRUE(nested.run(PropertyFilter(*piece)));
    EXPECT_EQ(piece->state_reads, 4);
}

TEST(PropertyFilter, ReadsThroughComponentsAndHooks) {
    auto piece = engine::make<Piece>();
    auto visual = engine::make<Piece>();
    // The owner still holds "red" itself, but a read of its colour also passes through the
    // component, whose value wins.
    piece->add_component(visual.get(), "visual");
    visual->set("color", "blue");  // the component's copy answers last
    EXPECT_TRUE(piece->property_filter(expr("and", {item("color", "=", "blue")})));
    // The component's own property does not count for an owner that lacks it.
    visual->add_property("only_visual", 1);
    EXPECT_FALSE(piece->property_filter(expr("and", {item("only_visual", "=", 1)})));
}
