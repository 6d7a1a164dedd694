#pragma once
// Coroutine frames come from size-classed free lists, so steady play (routines
// restarting themselves every frame) allocates nothing from the heap.
// Main thread only.

#include <cstddef>

namespace engine {

class FramePool {
  public:
    static void* Allocate(size_t size);
    static void Free(void* p, size_t size);
    // Heap allocations made by the pool so far (benchmarks report it).
    static size_t HeapAllocations();
};

}  // namespace engine
