#pragma once
#include <functional>
#include <vector>

#include "engine/base/Value.h"

// A list on positions 1 to n. The optional callbacks see every element inserted and every one
// removed or cleared. A position outside the list is an error.
class Array {
public:
    using Callback = std::function<void(const engine::Value&)>;

    explicit Array(Callback on_insert = nullptr, Callback on_remove = nullptr)
        : on_insert_(std::move(on_insert)), on_remove_(std::move(on_remove)) {}

    void pushBack(const engine::Value& element) { insert(items_.size() + 1, element); }
    void pushFront(const engine::Value& element) { insert(1, element); }
    // position 1..n+1: the element lands on that position.
    void insertBefore(std::size_t position, const engine::Value& element) { insert(position, element); }
    // position 0..n: the element lands after that position.
    void insertAfter(std::size_t position, const engine::Value& element) { insert(position + 1, element); }
    // Removes the element at 1..n, shifting the later ones down; answers it.
    engine::Value remove(std::size_t position);
    // Removes the first element equal to the given one.
    bool removeData(const engine::Value& element);
    void popFront();
    void popBack();
    engine::Value getFront() const { return items_.empty() ? engine::Value() : items_.front(); }
    engine::Value getBack() const { return items_.empty() ? engine::Value() : items_.back(); }
    engine::Value get(std::size_t position) const;
    std::size_t getSize() const { return items_.size(); }
    void clear();
    // Calls f(position, element) from 1 up to the first gap (a nil element).
    template <class F>
    void iterate(F&& f) const {
        for (std::size_t i = 0; i < items_.size() && !items_[i].is_nil(); ++i) f(i + 1, items_[i]);
    }
    // The same elements and callbacks.
    Array copy() const { return *this; }

private:
    void insert(std::size_t position, const engine::Value& element);
    void check(std::size_t position, std::size_t last, const char* where) const;

    std::vector<engine::Value> items_;
    Callback on_insert_, on_remove_;
};
