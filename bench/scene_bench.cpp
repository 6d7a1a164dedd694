// The default scene: loading it from its file (parse, check, build), and
// building its draw list in steady play (the open field: the default scene
// with harmless pieces, so play never ends).

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "app/GameSession.h"
#include "engine/media/AudioSystem.h"
#include "engine/scene/SceneLoader.h"

namespace {

const std::string kSource = FF_SOURCE_DIR;

GameSession Start(const std::string& scene) {
    SessionOptions options;
    options.assetFolder = kSource + "/assets";
    options.scenePath = scene;
    return StartGameSession(options);
}

void BM_LoadDefaultScene(benchmark::State& state) {
    GameSession game = Start("");
    if (!game.errors.empty()) {
        state.SkipWithError(game.errors.front().c_str());
        return;
    }
    engine::Engine& e = *game.engine;
    const std::string path = DefaultScenePath(kSource + "/assets");
    auto clips = [&e](std::string_view name) { return e.audio().FindClip(name); };
    for (auto _ : state) {
        engine::LoadResult r = engine::LoadScene(e, path, clips);
        if (!r.ok) state.SkipWithError("the default scene did not load");
    }
}
BENCHMARK(BM_LoadDefaultScene)->Unit(benchmark::kMillisecond);

void Step(engine::Engine& e, engine::PointerEventType type, float x, float y) {
    e.QueuePointerEvent({type, 0, x, y});
    e.step(1.0f / 60);
}

// The open field in play, its finger held down for ten seconds.
bool StartPlaying(benchmark::State& state, GameSession& game) {
    game = Start(kSource + "/tests/fixtures/app/open_field.json");
    if (!game.errors.empty()) {
        state.SkipWithError(game.errors.front().c_str());
        return false;
    }
    engine::Engine& e = *game.engine;
    e.step(1.0f / 60);
    Step(e, engine::PointerEventType::Down, 540, 1080);  // the start button
    Step(e, engine::PointerEventType::Up, 540, 1080);
    Step(e, engine::PointerEventType::Down, 540, 1750);  // the finger goes down and stays
    for (int i = 0; i < 600; ++i) e.step(1.0f / 60);
    return true;
}

// The same frame built again and again: what stands still is kept.
void BM_BuildDrawListInPlay(benchmark::State& state) {
    GameSession game;
    if (!StartPlaying(state, game)) return;
    engine::Engine& e = *game.engine;
    e.BuildDrawList();
    e.BuildDrawList();  // the second build keeps what stands still
    size_t before = HeapAllocationCount(), builds = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(e.BuildDrawList().vertices.data());
        ++builds;
    }
    state.counters["allocs_per_build"] =
        benchmark::Counter(double(HeapAllocationCount() - before) / double(builds));
    state.counters["triangles"] = double(e.drawList().indices.size() / 3);
}
BENCHMARK(BM_BuildDrawListInPlay);

// A step and a draw list per frame, as a presenting front end runs them: the
// world moves between builds.
void BM_StepAndBuildDrawListInPlay(benchmark::State& state) {
    GameSession game;
    if (!StartPlaying(state, game)) return;
    engine::Engine& e = *game.engine;
    size_t before = HeapAllocationCount(), frames = 0;
    for (auto _ : state) {
        e.step(1.0f / 60);
        benchmark::DoNotOptimize(e.BuildDrawList().vertices.data());
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(HeapAllocationCount() - before) / double(frames));
}
BENCHMARK(BM_StepAndBuildDrawListInPlay)->Iterations(6000);

}  // namespace
