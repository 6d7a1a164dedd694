// Engine::step of the default game scene in steady play: the finger held, the
// world scrolling, groups spawning and recycling. The pieces are made harmless
// (the test fixture built from the same generator) so the run never ends.
// Reports the time per frame and heap allocations per frame; the second case
// also builds the draw list every frame, as a front end that presents does.

#include <benchmark/benchmark.h>

#include "StepFrames.h"
#include "app/GameSession.h"
#include "run/GameController.h"

namespace {

void Press(engine::Engine& e, engine::PointerEventType type, float x, float y) {
    e.QueuePointerEvent({type, 0, x, y});
    e.step(1.0f / 60);
}

// A held run of the open-field fixture, warmed up (drawing too when the timed
// loop draws: the font and the lists grow in the first frames); null (skipped)
// when the scene fails.
GameSession StartHeldRun(benchmark::State& state, bool drawing) {
    SessionOptions options;
    options.assetFolder = std::string(FF_SOURCE_DIR) + "/assets";
    options.scenePath = std::string(FF_SOURCE_DIR) + "/tests/fixtures/app/open_field.json";
    GameSession game = StartGameSession(options);
    if (!game.errors.empty()) {
        state.SkipWithError(game.errors.front().c_str());
        return {};
    }
    engine::Engine& e = *game.engine;
    e.step(1.0f / 60);
    Press(e, engine::PointerEventType::Down, 540, 1080);  // the start button
    Press(e, engine::PointerEventType::Up, 540, 1080);
    Press(e, engine::PointerEventType::Down, 540, 1750);  // the finger goes down and stays
    for (int i = 0; i < 600; ++i) {                       // warm up: pools, first spawns
        e.step(1.0f / 60);
        if (drawing) e.BuildDrawList();
    }
    return game;
}

void BM_GameStepInPlay(benchmark::State& state) {
    GameSession game = StartHeldRun(state, false);
    if (!game.engine) return;
    StepFrames(state, *game.engine);
    state.counters["in_play"] =
        GameController::Instance && GameController::Instance->GameState() == GAMESTATE::PLAY;
}
BENCHMARK(BM_GameStepInPlay)->Iterations(6000);

void BM_GameStepAndDrawListInPlay(benchmark::State& state) {
    GameSession game = StartHeldRun(state, true);
    if (!game.engine) return;
    engine::Engine& e = *game.engine;
    size_t frames = 0, before = HeapAllocationCount();
    for (auto _ : state) {
        e.step(1.0f / 60);
        benchmark::DoNotOptimize(e.BuildDrawList().vertices.data());
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(HeapAllocationCount() - before) / double(frames));
    state.counters["in_play"] =
        GameController::Instance && GameController::Instance->GameState() == GAMESTATE::PLAY;
}
BENCHMARK(BM_GameStepAndDrawListInPlay)->Iterations(6000);

}  // namespace
