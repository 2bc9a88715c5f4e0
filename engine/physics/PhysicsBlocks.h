#pragma once
#include <cstddef>

namespace engine {

// Memory for the library's bodies and shapes. Every sub-step the solver walks each body and shape
// of a world; allocated one by one among the nodes and components of the pieces they lie
// scattered over the heap, and the walk misses the cache far more than a bare space's does. Here
// blocks of one size come from chunks of their own, each on its own cache lines, and a freed
// block is the next one handed out, so a refilled board stays in the same chunks.
// Chunks stay for the life of the program.
class PhysicsBlocks {
public:
    // Zeroed memory for one object of `size` bytes; any thread.
    static void* take(std::size_t size);
    // Gives back a block that take() gave for the same size.
    static void give(void* block, std::size_t size);
};

}  // namespace engine
