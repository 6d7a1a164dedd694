// The default scene: loading it from its file (parse, check, build) over a
// loaded scene and into a new engine as the game does, and
// building its draw list in steady play (the open field: the default scene
// with harmless pieces, so play never ends).

#include <benchmark/benchmark.h>

#include "BuildDrawLists.h"
#include "app/GameSession.h"
#include "engine/core/CompactJson.h"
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

// The game's own load: into a new engine's empty scene, from the text as the
// desktop reads it (compact = false) or as the page ships it (compact = true).
void BM_LoadDefaultSceneAtStart(benchmark::State& state) {
    GameSession game = Start("");
    if (!game.errors.empty()) {
        state.SkipWithError(game.errors.front().c_str());
        return;
    }
    const std::string path = DefaultScenePath(kSource + "/assets");
    std::string text = engine::ReadTextFile(path, engine::InputLimits{}.maxBytes).text;
    if (state.range(0)) text = engine::CompactJsonText(text, path).text;
    engine::AudioSystem& sounds = game.engine->audio();
    auto clips = [&sounds](std::string_view name) { return sounds.FindClip(name); };
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<engine::Engine>();
        state.ResumeTiming();
        if (!engine::LoadSceneFromString(*e, text, path, clips).ok)
            state.SkipWithError("the default scene did not load");
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadDefaultSceneAtStart)
    ->ArgName("compact")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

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
    BuildDrawLists(state, e);
}
BENCHMARK(BM_BuildDrawListInPlay);

}  // namespace
