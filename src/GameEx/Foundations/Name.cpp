/*
 * Interns texts in one shared set, so that a Name is just the address of its record.
 */
#include "GameEx/Foundations/Name.h"

#include "GameEx/Foundations/StringHash.h"

namespace {
// Never destroyed: names are compared during static destruction too.
StringSet& interned() {
    static auto* set = new StringSet();
    return *set;
}

const std::string* intern(std::string_view text) {
    auto& set = interned();
    auto it = set.find(text);
    if (it == set.end()) it = set.emplace(text).first;
    // Every Name keeps this address, so elements must never be erased from the set.
    return &*it;
}
}  // namespace

Name::Name() {
    static const std::string* const empty = intern("");
    text_ = empty;
}

Name::Name(std::string_view text) : text_(intern(text)) {}
