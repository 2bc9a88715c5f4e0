/*
 * Keeps which kinds of piece carry which board traits as one constant table of tags and trait
 * bits, and answers questions from it in three forms. The tag lists scan the rows, the filter
 * expressions are built from those lists for scene queries, and the direct tests ask a piece's own
 * category. Nothing here changes after start-up, so a new row reaches the lists, the expressions
 * and the tests together.
 */
#include "GameEx/Components/Filters/PieceTraits.h"

#include <algorithm>
#include <iterator>

#include "GameEx/Foundations/GameObject.h"

namespace {
using T = PieceTraits;

// The tag must be a string literal or live as long: the tag lists hand out views of it, not
// copies.
struct Row {
    const char* tag;
    unsigned traits;
};

// A fenced piece carries the fence's tag "fenced" besides its own, so blasts, strips and sweeps
// take it; links and fills ask for its own kind's tag.
constexpr Row kRows[] = {
    {"normal", T::StartsLink | T::JoinsLink | T::Volume | T::Blasted | T::Struck | T::Swept | T::Plain},
    {"special", T::StartsLink | T::Volume | T::Blasted | T::Struck | T::Swept},
    {"random", T::StartsLink | T::JoinsLink | T::Volume | T::Blasted | T::Struck | T::Swept},
    {"timing_bomb", T::StartsLink | T::JoinsLink | T::Volume | T::Blasted | T::Struck | T::Swept},
    {"colorful", T::JoinsLink | T::Volume | T::Blasted | T::Swept},
    {"chocolate", T::Volume},
    {"moveable_ice", T::Volume},
    {"panda", T::Volume | T::Blasted | T::Struck | T::Swept},
    {"fracture", T::Blasted | T::Struck | T::Swept},
    {"fenced", T::Blasted | T::Struck | T::Swept | T::Held},
    {"transform", T::Swept},
};
}  // namespace

// One shared bit is enough, and a mask of 0 matches no row.
std::vector<std::string_view> PieceTraits::tags(unsigned any_of) {
    std::vector<std::string_view> out;
    for (const Row& row : kRows)
        if (row.traits & any_of) out.emplace_back(row.tag);
    return out;
}

// Every bit asked for must be set. StartsLink | JoinsLink gives "normal", "random" and
// "timing_bomb", but not "special" (no JoinsLink) or "colorful" (no StartsLink).
std::vector<std::string_view> PieceTraits::tags_with_all(unsigned all_of) {
    std::vector<std::string_view> out;
    for (const Row& row : kRows)
        if ((row.traits & all_of) == all_of) out.emplace_back(row.tag);
    return out;
}

// A piece may carry several tags, and one matching row is enough: "fenced" beside "chocolate"
// makes the piece Blasted, though "chocolate" alone is not.
bool PieceTraits::has(const GameObject& piece, unsigned any_of) {
    const Category& category = piece.get_category();
    return std::any_of(std::begin(kRows), std::end(kRows),
                       [&](const Row& row) { return (row.traits & any_of) && category.has(row.tag); });
}

// With the present table this asks for "normal" = true and "fenced" = false, then the items of
// `more`, joined by "and". A second Plain row would require both tags at once.
engine::Value PieceTraits::free_plain(std::initializer_list<engine::Value> more) {
    engine::Value e = engine::Value::table();
    for (std::string_view t : tags(Plain)) e.push(engine::Value::list({std::string(t), "=", true}));
    for (std::string_view t : tags(Held)) e.push(engine::Value::list({std::string(t), "=", false}));
    for (const engine::Value& item : more) e.push(item);
    e.set("type", "and");
    return e;
}

// The same rule as free_plain without extra items, asked of one piece directly; change the two
// together.
bool PieceTraits::is_free_plain(const GameObject& piece) {
    const Category& category = piece.get_category();
    for (std::string_view t : tags(Plain))
        if (!category.has(t)) return false;
    return !has(piece, Held);
}

engine::Value PieceTraits::any_tag(const std::vector<std::string_view>& tags) {
    engine::Value e = engine::Value::table();
    for (std::string_view t : tags) e.push(engine::Value::list({std::string(t), "=", true}));
    e.set("type", "or");
    return e;
}
