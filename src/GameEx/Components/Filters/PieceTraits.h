#pragma once
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/base/Value.h"

class GameObject;

// Which kinds of piece take part in which rule of the board, by the tag each kind carries: the
// one table that links, the board's volume, blasts, strips, sweeps and role charges read, so a
// new kind is added in one row.
//
//   FilterExpression::query(PieceTraits::any_tag(PieceTraits::Blasted), ...)   // a blast's area
//   if (PieceTraits::has(*piece, PieceTraits::Volume)) ...                       // fills the board
class PieceTraits {
public:
    enum Trait : unsigned {
        StartsLink = 1 << 0,  // a drag may start a link on it
        JoinsLink = 1 << 1,   // joins a link of its colour (and charges the role when it goes)
        Volume = 1 << 2,      // counts toward the board's volume, which the refill keeps full
        Blasted = 1 << 3,     // taken by a bomb's or a special's blast area
        Struck = 1 << 4,      // taken by a line's strip
        Swept = 1 << 5,       // taken by a whole-board sweep
        Plain = 1 << 6,       // an ordinary piece of a colour: what skills and spreads turn or replace
        Held = 1 << 7,        // held in place (by a fence): skills, spreads and rims pass over it
    };

    // The tags of the kinds with any of the traits, in table order.
    static std::vector<std::string_view> tags(unsigned any_of);
    // The tags of the kinds with every one of the traits, in table order.
    static std::vector<std::string_view> tags_with_all(unsigned all_of);
    // Whether the piece carries the tag of a kind with any of the traits.
    static bool has(const GameObject& piece, unsigned any_of);
    // A category filter: any of the tags, each {tag, "=", true}.
    static engine::Value any_tag(const std::vector<std::string_view>& tags);
    static engine::Value any_tag(unsigned any_of) { return any_tag(tags(any_of)); }
    // A category filter for plain pieces that nothing holds, and every one of `more`: the targets
    // of skills, gifts, bosses, spreads and the rearranger.
    static engine::Value free_plain(std::initializer_list<engine::Value> more = {});
    static bool is_free_plain(const GameObject& piece);
};
