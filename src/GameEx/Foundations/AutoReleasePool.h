#pragma once
#include <functional>
#include <string>
#include <vector>

#include "GameEx/Foundations/ListPool.h"
#include "engine/base/Ref.h"

// Keeps the objects of one kind: hands out a free one (reset), remembers it as in use, and takes
// it back at recycle() once nothing but the pool holds it. The pool holds one reference to each
// object it made.
class AutoReleasePool {
public:
    struct Funcs {
        std::function<engine::Ptr<engine::Ref>()> create;
        std::function<void(engine::Ref&)> reset;    // before every hand-out
        std::function<void(engine::Ref&)> destroy;  // before clear() drops a free object
        std::function<void(engine::Ref&)> taken_back;  // when recycle() frees an object in use
    };

    // Makes initial_size objects at once; an empty free list is refilled by refill_amount
    // (at least 1).
    AutoReleasePool(int initial_size, int refill_amount, Funcs funcs, std::string object_name);
    ~AutoReleasePool();
    AutoReleasePool(const AutoReleasePool&) = delete;
    AutoReleasePool& operator=(const AutoReleasePool&) = delete;

    // The object freed last, reset; still held by the pool.
    engine::Ref* get_free();
    // A new object outside the pool: not held, not reset, never taken back.
    engine::Ptr<engine::Ref> rob();
    void refill(int count);
    // Takes back every object in use whose only holder is the pool.
    void recycle();
    // Destroys and drops the free objects; objects in use stay.
    void clear();

    void set_object_name(const std::string& name) { s_object_name_ = name; }
    const std::string& get_object_name() const { return s_object_name_; }
    std::size_t free_size() const { return t_freeList_.size(); }
    std::size_t used_size() const { return t_usedList_.getSize(); }

private:
    std::vector<engine::Ref*> t_freeList_;  // a stack: the last one is handed out next
    ListPool<engine::Ref*> t_usedList_;     // in hand-out order
    int n_refill_amount_;
    Funcs t_funcs_;
    std::string s_object_name_;
};
