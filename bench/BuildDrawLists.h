#pragma once
// The timed loop of the draw-list benchmarks: the same frame built again and
// again (the second build onwards keeps what stands still), reporting heap
// allocations per build and the triangles drawn.

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/Engine.h"

inline void BuildDrawLists(benchmark::State& state, engine::Engine& e) {
    e.BuildDrawList();
    e.BuildDrawList();
    size_t before = HeapAllocationCount(), builds = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(e.BuildDrawList().vertices.data());
        ++builds;
    }
    state.counters["allocs_per_build"] =
        benchmark::Counter(double(HeapAllocationCount() - before) / double(builds ? builds : 1));
    state.counters["triangles"] = double(e.drawList().indices.size() / 3);
}
