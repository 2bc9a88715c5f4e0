/*
 * Backs a list on positions 1 to n with a zero-based vector, so a position is checked first and
 * then lowered by one. The pushes and inserts end in insert, and the removals other than clear end
 * in remove, which is why the callbacks can be called from so few places. Each callback runs after
 * the list has changed.
 */
#include "GameEx/Foundations/Array.h"

#include <algorithm>

#include "GameEx/Foundations/Utils/GlobalHelpers.h"

void Array::check(std::size_t position, std::size_t last, const char* where) const {
    if (position < 1 || position > last)
        ASSERT_FAIL(std::string("[Array][") + where + "] : position " + std::to_string(position) +
                       " outside 1.." + std::to_string(last));
}

void Array::insert(std::size_t position, const engine::Value& element) {
    // An insert may also land one past the end: with 3 elements 4 is still allowed, and in an
    // empty list 1 is.
    check(position, items_.size() + 1, "insert");
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(position - 1), element);
    if (on_insert_) on_insert_(element);
}

engine::Value Array::remove(std::size_t position) {
    check(position, items_.size(), "remove");
    engine::Value out = items_[position - 1];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(position - 1));
    if (on_remove_) on_remove_(out);
    return out;
}

bool Array::removeData(const engine::Value& element) {
    auto it = std::find(items_.begin(), items_.end(), element);
    if (it == items_.end()) return false;
    remove(static_cast<std::size_t>(it - items_.begin()) + 1);
    return true;
}

void Array::popFront() {
    if (!items_.empty()) remove(1);
}

void Array::popBack() {
    if (!items_.empty()) remove(items_.size());
}

engine::Value Array::get(std::size_t position) const {
    check(position, items_.size(), "get");
    return items_[position - 1];
}

void Array::clear() {
    std::vector<engine::Value> gone;
    // Emptied before the callbacks run, so one that inserts into this list cannot disturb the walk
    // over gone.
    gone.swap(items_);
    if (on_remove_)
        for (const auto& v : gone) on_remove_(v);
}
