/*
 * Deletes an object when its last reference goes, and lets a caller put off one release until the
 * shared pool drains.
 */
#include "engine/base/Ref.h"

#include <vector>

namespace engine {

void Ref::release() {
    if (--ref_count_ == 0) delete this;
}

Ref* Ref::autorelease() {
    ReleasePool::instance().add(this);
    return this;
}

struct ReleasePool::Impl {
    std::vector<Ref*> objects;
};

ReleasePool::ReleasePool() : impl_(new Impl) {}

ReleasePool& ReleasePool::instance() {
    static ReleasePool pool;
    return pool;
}

// Takes no reference of its own: an object added twice is released twice.
void ReleasePool::add(Ref* r) { impl_->objects.push_back(r); }

void ReleasePool::drain() {
    // Releasing can autorelease more objects; those wait for the next drain.
    std::vector<Ref*> batch;
    // Swapping first keeps add() from reallocating the vector being looped over.
    batch.swap(impl_->objects);
    for (Ref* r : batch) r->release();
}

std::size_t ReleasePool::size() const { return impl_->objects.size(); }

}  // namespace engine
