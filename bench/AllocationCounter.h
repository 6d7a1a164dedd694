#pragma once
// Counts heap allocations of the whole process (this file replaces the global
// operator new), so benchmarks can report allocations per frame.

#include <cstddef>

size_t HeapAllocationCount();
