/*
 * Keeps non-null pointers in a linearly probed array and tracks null in a flag, since null marks a
 * free slot. Insertion, lookup and erasure share one probe, which ends because insertion grows the
 * array before it passes half full. Erasing shifts later pointers back and leaves no markers
 * behind.
 */
#include "engine/base/PointerSet.h"

namespace engine {

std::size_t PointerSet::find_slot(const void* p) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = home(p);
    while (slots_[i] && slots_[i] != p) i = (i + 1) & mask;
    return i;
}

bool PointerSet::contains(const void* p) const {
    if (!p) return has_null_;
    return !slots_.empty() && slots_[find_slot(p)] == p;
}

bool PointerSet::insert(const void* p) {
    if (!p) {
        if (has_null_) return false;
        has_null_ = true;
        ++size_;
        return true;
    }
    // Also makes the first array. With 16 slots and 8 pointers, 2 * 9 > 16 doubles it to 32.
    if (2 * (size_ + 1) > slots_.size()) grow();
    const std::size_t i = find_slot(p);
    if (slots_[i]) return false;
    slots_[i] = p;
    ++size_;
    return true;
}

bool PointerSet::erase(const void* p) {
    if (!p) {
        if (!has_null_) return false;
        has_null_ = false;
        --size_;
        return true;
    }
    if (slots_.empty()) return false;
    std::size_t hole = find_slot(p);
    if (!slots_[hole]) return false;
    // Close the hole: a later pointer of the same run moves into it unless its home lies after
    // the hole, so every pointer stays reachable from its home without gaps.
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t j = (hole + 1) & mask; slots_[j]; j = (j + 1) & mask) {
        const std::size_t h = home(slots_[j]);
        // With the hole at 14 and j at 1 of 16 slots, home 15 stays but home 14 moves.
        const bool stays = hole <= j ? (hole < h && h <= j) : (hole < h || h <= j);
        if (stays) continue;
        slots_[hole] = slots_[j];
        hole = j;
    }
    slots_[hole] = nullptr;
    --size_;
    return true;
}

void PointerSet::clear() {
    slots_.assign(slots_.size(), nullptr);
    size_ = 0;
    has_null_ = false;
}

void PointerSet::grow() {
    std::vector<const void*> old;
    old.swap(slots_);
    const std::size_t n = old.empty() ? 16 : old.size() * 2;
    slots_.assign(n, nullptr);
    // home() keeps the top bits: 16 slots give shift 60 and indexes 0 to 15, so this must be set
    // before find_slot() runs.
    shift_ = 64;
    for (std::size_t s = n; s > 1; s >>= 1) --shift_;
    for (const void* p : old)
        if (p) slots_[find_slot(p)] = p;
}

}  // namespace engine
