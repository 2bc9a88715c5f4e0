/*
 * Lends out engine objects and finds out by reference count when they have come back. refill puts
 * new objects on the free list, get_free moves one to the used list and recycle moves it back;
 * nothing returns by itself, so recycle has to be called. Both lists hold raw pointers, each
 * standing for the one reference that refill took and that the destructor or clear gives up.
 */
#include "GameEx/Foundations/AutoReleasePool.h"

#include "engine/base/Log.h"

AutoReleasePool::AutoReleasePool(int initial_size, int refill_amount, Funcs funcs, std::string object_name)
    : n_refill_amount_(refill_amount > 0 ? refill_amount : 1),
      t_funcs_(std::move(funcs)),
      s_object_name_(std::move(object_name)) {
    refill(initial_size);
}

AutoReleasePool::~AutoReleasePool() {
    for (engine::Ref* obj : t_freeList_) obj->release();
    t_usedList_.iterate([](auto*, engine::Ref* obj) { obj->release(); });
}

engine::Ref* AutoReleasePool::get_free() {
    if (t_freeList_.empty()) refill(n_refill_amount_);
    engine::Ref* obj = t_freeList_.back();
    t_freeList_.pop_back();
    try {
        if (t_funcs_.reset) t_funcs_.reset(*obj);
    } catch (...) {
        // Back on the free list when reset throws, so the object stays in exactly one list and its
        // reference is not lost.
        t_freeList_.push_back(obj);
        throw;
    }
    t_usedList_.pushBack(obj);
    return obj;
}

engine::Ptr<engine::Ref> AutoReleasePool::rob() { return t_funcs_.create(); }

void AutoReleasePool::refill(int count) {
    engine::logf_detail("Autorelease refill !!! : %s, [%d]", s_object_name_.c_str(), count);
    for (int i = 0; i < count; ++i) {
        engine::Ptr<engine::Ref> obj = t_funcs_.create();
        obj->retain();  // the pool's own reference
        t_freeList_.push_back(obj.get());
    }
}

void AutoReleasePool::recycle() {
    for (auto* n = t_usedList_.begin(); n != t_usedList_.finish(); n = t_usedList_.next(n)) {
        engine::Ref* obj = ListPool<engine::Ref*>::getData(n);
        // A count of 1 is the pool's own reference from refill, so nobody else holds the object.
        if (obj->reference_count() == 1) {
            if (t_funcs_.taken_back) t_funcs_.taken_back(*obj);
            t_freeList_.push_back(obj);
            n = t_usedList_.remove(n);
        }
    }
}

void AutoReleasePool::clear() {
    if (t_freeList_.empty()) return;
    engine::logf_detail("%s:[%d]destroyed", s_object_name_.c_str(), static_cast<int>(t_freeList_.size()));
    // Owned here, so a destroy that throws still lets every object go.
    std::vector<engine::Ptr<engine::Ref>> doomed;
    doomed.reserve(t_freeList_.size());
    // Each Ptr takes over the reference the free list stood for; the list is emptied before the
    // first destroy callback can look at it.
    for (engine::Ref* obj : t_freeList_) doomed.push_back(engine::Ptr<engine::Ref>::adopt(obj));
    t_freeList_.clear();
    for (auto& obj : doomed)
        if (t_funcs_.destroy) t_funcs_.destroy(*obj);
}
