#pragma once
// The timed loop of the frame benchmarks: one Engine::step of 1/60 s per
// iteration, reporting heap allocations per frame (target: 0 in steady play).

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/Engine.h"

inline void StepFrames(benchmark::State& state, engine::Engine& e) {
    size_t frames = 0, before = HeapAllocationCount();
    for (auto _ : state) {
        e.step(1.0f / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(HeapAllocationCount() - before) / double(frames ? frames : 1));
}
