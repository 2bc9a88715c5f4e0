#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A set of pointers in one flat array (open addressing, linear probing): a lookup is a multiply,
// a shift and, mostly, one cache line, where a node-based hash set divides by its bucket count
// and walks to nodes scattered over the heap. Lookups are what it is for: the scheduler asks it
// whether an entry's target is paused, for every entry, each time the paused targets change.
class PointerSet {
public:
    // True when the pointer was not there yet.
    bool insert(const void* p);
    // True when the pointer was there.
    bool erase(const void* p);
    bool contains(const void* p) const;
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    void clear();

private:
    std::size_t home(const void* p) const {
        return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(p) * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    // Where p is, or the free slot where it would go; slots_ must not be empty.
    std::size_t find_slot(const void* p) const;
    void grow();

    std::vector<const void*> slots_;  // a power of two long, at most half full; null is a free slot
    unsigned shift_ = 64;
    std::size_t size_ = 0;
    bool has_null_ = false;  // the null pointer, which cannot stand in a slot
};

}  // namespace engine
