#include "engine/physics/PhysicsBlocks.h"

#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define BLOCK_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define BLOCK_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define BLOCK_POISON(p, n) ((void)(p), (void)(n))
#define BLOCK_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {

namespace {

constexpr std::size_t kLine = 64;
constexpr std::size_t kBlocksPerChunk = 64;

std::size_t rounded(std::size_t size) { return (size + kLine - 1) / kLine * kLine; }

struct SizeClass {
    std::size_t block;
    std::vector<void*> free;  // the last one given back on top
};

struct Store {
    std::mutex mutex;
    std::vector<SizeClass> classes;  // a handful: one a kind of body or shape

    SizeClass& of(std::size_t block) {
        for (SizeClass& c : classes)
            if (c.block == block) return c;
        classes.push_back({block, {}});
        return classes.back();
    }
};

// Never destroyed: bodies held by statics may be freed during static destruction.
Store& store() {
    static Store* s = new Store;
    return *s;
}

}  // namespace

void* PhysicsBlocks::take(std::size_t size) {
    const std::size_t block = rounded(size == 0 ? 1 : size);
    void* p;
    {
        Store& s = store();
        std::lock_guard<std::mutex> lock(s.mutex);
        SizeClass& c = s.of(block);
        if (c.free.empty()) {
            char* chunk = static_cast<char*>(::operator new(block * kBlocksPerChunk, std::align_val_t(kLine)));
            BLOCK_POISON(chunk, block * kBlocksPerChunk);
            // Handed out from the chunk's start.
            for (std::size_t i = kBlocksPerChunk; i-- > 0;) c.free.push_back(chunk + i * block);
        }
        p = c.free.back();
        c.free.pop_back();
    }
    BLOCK_UNPOISON(p, block);
    std::memset(p, 0, block);
    return p;
}

void PhysicsBlocks::give(void* block, std::size_t size) {
    if (!block) return;
    const std::size_t b = rounded(size == 0 ? 1 : size);
    BLOCK_POISON(block, b);
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.of(b).free.push_back(block);
}

}  // namespace engine
