/*
 * Holds tags without a count, so a single remove undoes any number of adds of the same tag.
 */
#pragma once
#include <string>
#include <string_view>

#include "GameEx/Foundations/StringHash.h"

// The tags of one game object.
class Category {
public:
    void add(std::string_view tag);
    void remove(std::string_view tag);
    bool has(std::string_view tag) const;
    std::size_t size() const { return tags_.size(); }

private:
    StringSet tags_;
};
