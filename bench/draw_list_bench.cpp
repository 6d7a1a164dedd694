// Building the frame's draw list with 300 world sprites (and a canvas with a
// few widgets), as the renderer does every presented frame.

#include <benchmark/benchmark.h>

#include "BuildDrawLists.h"
#include "engine/Engine.h"
#include "engine/media/Camera.h"
#include "engine/media/SpriteRenderer.h"

namespace {

// All 300 objects share one sprite, and a single step runs before the builds. Nothing steps the
// engine after that, so each timed build sees the same scene.
void BM_BuildDrawList300Sprites(benchmark::State& state) {
    engine::Engine e(engine::EngineConfig{540, 960});
    auto* cam = e.scene().CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>()->orthographicSize = 7;
    engine::Sprite bar{
        "bar",
        {{engine::ShapeKind::RoundedRect, {0, 0}, {1, 1}, 0, {1, 0.3f, 0.3f, 1}, 0.2f},
         {engine::ShapeKind::Rect, {0, 0}, {0.8f, 0.6f}, 0, {1, 0.5f, 0.5f, 1}}}};
    e.sprites().Add(bar);
    engine::SpriteRef sprite = e.sprites().Find("bar");
    for (int i = 0; i < 300; ++i) {
        auto* go = e.scene().CreateGameObject("s");
        // Fifteen columns by twenty rows: i = 0 lands at (-3.5, -7) and i = 299, column 14 of row
        // 19, at (3.5, 6.3).
        go->transform().SetPosition({float(i % 15) * 0.5f - 3.5f, float(i / 15) * 0.7f - 7, 0});
        go->transform().SetEulerAngles({0, 0, float(i * 7)});
        go->transform().SetLocalScale({0.6f, 0.3f, 1});
        auto* r = go->AddComponent<engine::SpriteRenderer>();
        r->sprite = sprite;
        // Orders repeat 0, 1, 2 in creation order, so sorting has real work to do.
        r->sortingOrder = i % 3;
    }
    e.step(1.0f / 60);
    BuildDrawLists(state, e);
}
BENCHMARK(BM_BuildDrawList300Sprites);

}  // namespace
