/*
 * Pins down which board pieces the circle, box, colour and total selectors list when they are sent
 * a "select" message. Probes are placed on the board at known points, a selector gets the request,
 * and its answer is read back from the same message's x_result. Area tests work by geometry, while
 * the colour and total tests vary tags, state and colour. Requests mostly carry ban_message, so
 * that asking leaves the probes unselected and the same board can be asked again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "support/BoardTest.h"

using engine::Value;
using engine::Vec2;

namespace {

// A board object with a circle body, tags, "state" and "color", that counts the "select" it gets.
class Probe : public GameObject {
public:
    Probe(const std::string& name, std::vector<std::string> tags, const std::string& state, const std::string& color,
          double radius) {
        set_name(name);
        add_component(ObjectFactory::get_instance().get("CircleCollider"), "collider");
        // Tags go into the category while state and color are properties, so a test can let the
        // two disagree, such as a piece tagged "normal" whose state is "lock".
        for (const auto& t : tags) get_category().add(t);
        register_listeners_with_config({{"select", {handler_of<&Probe::on_select>(), nullptr}}});
        register_properties_with_config({{"state", state}, {"color", color}, {"radius", radius}, {"dynamic", false}});
    }
    void on_select(Message&) { ++selected; }
    int selected = 0;
};

class SelectorTest : public testenv::BoardTest {
protected:
    Probe* probe(const std::string& name, const Vec2& at, std::vector<std::string> tags = {"normal", "red"},
                 const std::string& state = "normal", const std::string& color = "red", double radius = 60) {
        // The local handle ends on return, so the returned pointer relies on the board keeping the
        // probe alive.
        auto p = engine::make<Probe>(name, std::move(tags), state, color, radius);
        board->add(p.get(), at);
        return p.get();
    }
    // Asks a selector and answers the names it listed, sorted.
    static std::vector<std::string> ask(GameObject& selector, Value request = Value()) {
        auto m = MessagePool::get_free_ex("select", request);
        // The answer is read straight after sending, so the selector has to fill x_result before
        // send_message returns.
        selector.send_message(*m);
        std::vector<std::string> names;
        // The cast result is used unchecked: a listed entry must be a GameObject.
        for (const Value& v : m->x_result.as_table().sequence()) names.push_back(v.as<GameObject>()->name());
        // Sorting takes the listing order out of the comparison, so expected names have to be
        // written alphabetically.
        std::sort(names.begin(), names.end());
        return names;
    }
    // The position is part of the request, but not every selector uses it: the box, colour and
    // total tests pass a point only to get the ban flag along with it.
    static Value banned(const Vec2& at) {
        return Value::record({{"position", PhysicsValues::from_point(at)}, {"ban_message", true}});
    }
    using Names = std::vector<std::string>;
};

}  // namespace

// A piece counts when the distance between centres is less than the sum of both radii, here 160 +
// 60 = 220. "touching" at 210 is in, "apart" at 230 is out and "above" at 100 is in. The owner
// stands at (900, 900), which must not matter because the request brings its own position.
TEST_F(SelectorTest, CircleListsTheVisiblePiecesOverlappingItsDiscWhereverItsOwnerIs) {
    probe("touching", {410, 300});  // 210 from the centre: the discs overlap
    probe("apart", {430, 300});     // 230: they do not
    probe("above", {200, 400});
    // Its disc does overlap the query, 180 between centres against 160 + 300, so its absence from
    // the answer comes from its place outside the area alone.
    probe("out of the area", {20, 300}, {"normal"}, "normal", "red", 300);  // left of the playing area
    auto owner = engine::make<GameObject>();
    GameObject* selector = get("CircleSelector");
    owner->add_component(selector, "selector");
    owner->set_position({900, 900});
    selector->set("select_radius", 160);

    EXPECT_EQ(ask(*selector, banned({200, 300})), (Names{"above", "touching"}));
}

// The owner moves between the two questions without the selector being told. First "a" is 20 away
// and "b" about 500; after the move "b" is 20 away and "a" 480. A centre remembered from the first
// question would list "a" again.
TEST_F(SelectorTest, CircleWithoutPositionCentresOnItsOwnerAtTheTimeOfTheQuestion) {
    probe("a", {300, 300});
    probe("b", {800, 300});
    auto owner = engine::make<GameObject>();
    GameObject* selector = get("CircleSelector");
    owner->add_component(selector, "selector");
    owner->set_position({300, 320});
    EXPECT_EQ(ask(*selector, Value::record({{"ban_message", true}})), (Names{"a"}));
    owner->set_position({780, 300});
    EXPECT_EQ(ask(*selector, Value::record({{"ban_message", true}})), (Names{"b"}));
}

TEST_F(SelectorTest, EveryListedPieceIsSelectedOnceUnlessTheRequestBansMessages) {
    Probe* a = probe("a", {300, 300});
    Probe* b = probe("b", {350, 300});
    Probe* far = probe("far", {900, 300});
    GameObject* selector = get("CircleSelector");
    const Value at = PhysicsValues::from_point({320, 300});

    // The banned question goes first, so the zero count below shows that listing by itself selects
    // nothing, and the later counts of 1 belong to the second question alone.
    EXPECT_EQ(ask(*selector, banned({320, 300})), (Names{"a", "b"}));
    EXPECT_EQ(a->selected + b->selected + far->selected, 0);

    EXPECT_EQ(ask(*selector, Value::record({{"position", at}})), (Names{"a", "b"}));
    EXPECT_EQ(a->selected, 1);
    EXPECT_EQ(b->selected, 1);
    EXPECT_EQ(far->selected, 0);
}

// The centre comes from the selector's own "position"; the (0, 0) in the request does not move the
// box. Offsets from the centre decide each case. A 160 square reaches 80 along its sides and about
// 113 along its diagonals. Upright it holds "corner" at (75, 75) but not "right" at (100, 0).
// Turned by 45 degrees its diagonal points at "right", while "corner", about 106 out, now faces a
// side.
TEST_F(SelectorTest, BoxIsCentredOnItsPositionAndTurnedClockwise) {
    struct Case {
        const char* what;
        engine::Size size;
        double rotation;
        Names expected;
    };
    // Small probes around (540, 700).
    const std::vector<Case> cases = {
        {"160 square upright", {160, 160}, 0, {"corner", "middle"}},
        {"160 square at 45 degrees", {160, 160}, 45, {"middle", "right"}},
        {"100 x 3840 upright", {100, 3840}, 0, {"high", "middle"}},
        {"100 x 3840 at 90 degrees is a band across", {100, 3840}, 90, {"middle", "right", "wide"}},
    };
    probe("middle", {540, 700}, {"normal"}, "normal", "red", 5);
    probe("corner", {615, 775}, {"normal"}, "normal", "red", 5);
    probe("right", {640, 700}, {"normal"}, "normal", "red", 5);
    probe("wide", {990, 700}, {"normal"}, "normal", "red", 5);
    probe("high", {540, 1300}, {"normal"}, "normal", "red", 5);
    // One selector serves all the cases, so size and rotation are both set anew in each pass;
    // otherwise a case would inherit its predecessor's box.
    GameObject* selector = get("BoxSelector");
    selector->set("position", PhysicsValues::from_point({540, 700}));
    for (const auto& c : cases) {
        selector->set("select_size", PhysicsValues::from_size(c.size));
        selector->set("select_rotation", c.rotation);
        EXPECT_EQ(ask(*selector, banned({0, 0})), c.expected) << c.what;
    }
}

TEST_F(SelectorTest, FilterRecordNarrowsTheAreaByTagsAndProperties) {
    probe("red", {500, 500});
    probe("locked", {520, 500}, {"normal", "red"}, "lock");
    probe("special", {540, 500}, {"special", "bomb"}, "normal", "bomb");
    GameObject* selector = get("CircleSelector");
    // A condition is a triple of name, operator and wanted value, and "type" sits beside the list
    // entries to say how they combine. "locked" passes the tag condition but fails on state, and
    // "special" lacks the "normal" tag, which leaves "red".
    Value tags = Value::list({Value::list({"normal", "=", true})});
    tags.set("type", "and");
    Value props = Value::list({Value::list({"state", "=", "normal"})});
    props.set("type", "and");
    selector->set("filter", Value::record({{"t_category_filter", tags}, {"t_property_filter", props}}));
    EXPECT_EQ(ask(*selector, banned({520, 500})), (Names{"red"}));
    // An empty table lifts the restriction, and the same question then finds all three pieces.
    selector->set("filter", Value::table());
    EXPECT_EQ(ask(*selector, banned({520, 500})), (Names{"locked", "red", "special"}));
}

// No colour is set before the first question, so it relies on red being the selector's starting
// colour. "red timing bomb" carries no "red" tag, which shows that the match goes by the "color"
// property. "colourful" has that property too and is still left out because of its kind.
TEST_F(SelectorTest, ColourSelectorTakesLinkablePiecesOfItsCurrentColourOnly) {
    probe("red normal", {300, 300});
    probe("red random", {400, 300}, {"random", "red"});
    probe("red timing bomb", {500, 300}, {"timing_bomb"});
    probe("red locked", {600, 300}, {"normal", "red"}, "lock");
    probe("blue normal", {700, 300}, {"normal", "blue"}, "normal", "blue");
    probe("colourful", {800, 300}, {"colorful", "red"});
    probe("red but falling in", {300, 1600});
    GameObject* selector = get("ColorSelector");
    EXPECT_EQ(ask(*selector, banned({0, 0})), (Names{"red normal", "red random", "red timing bomb"}));
    selector->set("select_color", "blue");
    EXPECT_EQ(ask(*selector, banned({0, 0})), (Names{"blue normal"}));
}

TEST_F(SelectorTest, TotalSelectorTakesEveryRemovableKindInStateNormal) {
    const std::vector<std::string> kinds = {"normal", "special", "fracture",  "random",  "timing_bomb",
                                            "fenced", "panda",   "transform", "colorful"};
    Names expected;
    // Pieces stand 50 apart with radius 20, so their discs stay clear of each other; the row runs
    // from x = 60 to 710, inside the playing area.
    double x = 60;
    for (const auto& kind : kinds) {
        probe(kind, {x, 300}, {kind}, "normal", "red", 20);
        expected.push_back(kind);
        x += 50;
    }
    for (const char* state : {"lock", "select", "remove", "ignite"}) {
        probe(state, {x, 300}, {"normal"}, state, "red", 20);
        x += 50;
    }
    probe("key", {x, 300}, {"key"}, "normal", "red", 20);
    probe("above the line", {300, 1500}, {"normal"}, "normal", "red", 20);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ask(*get("TotalSelector"), banned({0, 0})), expected);
}

TEST_F(SelectorTest, EmptyBoardGivesAnEmptyListAndEveryAnswerIsANewList) {
    for (const char* key : {"BoxSelector", "CircleSelector", "ColorSelector", "TotalSelector"}) {
        GameObject* selector = get(key);
        auto first = MessagePool::get_free_ex("select", banned({500, 500}));
        selector->send_message(*first);
        auto second = MessagePool::get_free_ex("select", banned({500, 500}));
        selector->send_message(*second);
        ASSERT_TRUE(first->x_result.is_table()) << key;
        EXPECT_EQ(first->x_result.len(), 0) << key;
        // Both lists are empty, so they can differ only as separate tables. Both messages are kept
        // until here so that the two answers exist side by side.
        EXPECT_NE(first->x_result, second->x_result) << key;
    }
}
