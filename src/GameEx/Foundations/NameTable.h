#pragma once
#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

#include "GameEx/Foundations/Name.h"

// A map from interned names for the listeners and properties of one object, searched on every
// message an object receives. Its keys are kept sorted side by side, so a lookup is a binary
// search over a few cache lines; a hash map divides by its bucket count on every lookup and
// walks to nodes scattered over the heap.
template <class V>
class NameTable {
public:
    V* find(const Name& name) {
        const std::size_t i = slot(name);
        return i < keys_.size() && keys_[i] == name ? &values_[i] : nullptr;
    }
    const V* find(const Name& name) const { return const_cast<NameTable*>(this)->find(name); }
    // The value of that name, a default one filed first when the name is new.
    V& operator[](const Name& name) {
        const std::size_t i = slot(name);
        if (i < keys_.size() && keys_[i] == name) return values_[i];
        keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(i), name);
        return *values_.emplace(values_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // False when the name is not filed.
    bool erase(const Name& name) {
        const std::size_t i = slot(name);
        if (i == keys_.size() || !(keys_[i] == name)) return false;
        keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(i));
        values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    std::size_t size() const { return keys_.size(); }

private:
    // Where the name stands or would stand, in the order of the interned records' addresses.
    std::size_t slot(const Name& name) const {
        auto at = std::lower_bound(keys_.begin(), keys_.end(), name,
                                   [](const Name& a, const Name& b) { return std::less<>{}(&a.str(), &b.str()); });
        return static_cast<std::size_t>(at - keys_.begin());
    }

    std::vector<Name> keys_;
    std::vector<V> values_;
};
