/*
 * Keeps tags in a set, so adding one twice leaves one and removing an absent one does nothing.
 */
#include "GameEx/Foundations/Category.h"

void Category::add(std::string_view tag) {
    if (!has(tag)) tags_.emplace(tag);
}

void Category::remove(std::string_view tag) {
    auto it = tags_.find(tag);
    if (it != tags_.end()) tags_.erase(it);
}

bool Category::has(std::string_view tag) const { return tags_.find(tag) != tags_.end(); }
