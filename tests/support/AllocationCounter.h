#pragma once
// Counts heap allocations of the whole process (AllocationCounter.cpp replaces
// the global operator new), so tests and benchmarks can check that steady
// frames allocate nothing: compare the count before and after.

#include <cstddef>

size_t HeapAllocationCount();
