/*
 * Hands out memory blocks from free lists, one list per 64-byte size step, and takes them back for
 * reuse. Allocate and Free work out the list from the size alone, so Free must be given the size
 * that Allocate got. Larger blocks bypass the lists both ways.
 */
#include "engine/routines/FramePool.h"

#include <array>
#include <new>

namespace engine {

namespace {
constexpr size_t kGranule = 64;
constexpr size_t kClasses = 32;  // frames up to 2 KiB are pooled

// The link lies in the freed block itself, so a list needs no memory of its own.
struct FreeNode {
    FreeNode* next;
};

struct Pool {
    std::array<FreeNode*, kClasses> heads{};
    size_t heapAllocations = 0;
    ~Pool() {
        for (FreeNode*& head : heads)
            while (head) {
                FreeNode* next = head->next;
                ::operator delete(head);
                head = next;
            }
    }
};

Pool& GetPool() {
    static Pool pool;
    return pool;
}

size_t ClassOf(size_t size) {
    // Sizes 1 to 64 give class 0, 65 gives 1 and 2048 gives 31. Size 0 wraps to a huge class and
    // so goes to the plain heap.
    return (size + kGranule - 1) / kGranule - 1;
}
}  // namespace

void* FramePool::Allocate(size_t size) {
    Pool& pool = GetPool();
    size_t c = ClassOf(size);
    if (c >= kClasses) {
        ++pool.heapAllocations;
        return ::operator new(size);
    }
    if (FreeNode* node = pool.heads[c]) {
        pool.heads[c] = node->next;
        return node;
    }
    ++pool.heapAllocations;
    // The block gets the full class size, since it may later serve any frame of its class: 70
    // bytes take 128.
    return ::operator new((c + 1) * kGranule);
}

void FramePool::Free(void* p, size_t size) {
    if (!p) return;
    size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(p);
        return;
    }
    Pool& pool = GetPool();
    auto* node = static_cast<FreeNode*>(p);
    node->next = pool.heads[c];
    pool.heads[c] = node;
}

size_t FramePool::HeapAllocations() {
    return GetPool().heapAllocations;
}

}  // namespace engine
