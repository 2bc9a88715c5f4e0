#include "engine/base/Ref.h"

#include <vector>

namespace engine {

void Ref::release() {
    if (--ref_count_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

struct AutoreleasePool::Impl {
    std::vector<Ref*> objects;
};

AutoreleasePool::AutoreleasePool() : impl_(new Impl) {}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* r) { impl_->objects.push_back(r); }

void AutoreleasePool::drain() {
    // Releasing can autorelease more objects; those wait for the next drain.
    std::vector<Ref*> batch;
    batch.swap(impl_->objects);
    for (Ref* r : batch) r->release();
}

std::size_t AutoreleasePool::size() const { return impl_->objects.size(); }

}  // namespace engine
