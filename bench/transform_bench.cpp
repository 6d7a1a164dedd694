// Twenty groups of four pieces under turned parents, one routine per piece
// turning it about z every frame, and the finger's point query once a frame:
// the shape of busy play, written against the engine alone. Reports the time
// per frame and heap allocations per frame.

#include <benchmark/benchmark.h>

#include "StepFrames.h"
#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"

namespace {

using namespace engine;

struct Turner : Component {
    float degreesPerSecond = 90;
    Routine Turn() {
        for (;;) {
            transform().Rotate({0, 0, degreesPerSecond * engine().time().deltaTime});
            co_await NextFrame();
        }
    }
    void OnEnable() override { StartRoutine(Turn()); }
};

// Queries the finger's point against the obstacle layer once a frame.
struct Finger : Component {
    Vec2 point{0, 0};
    size_t hits = 0;
    void Update() override {
        point = {point.x + 0.05f > 3 ? -3 : point.x + 0.05f, point.y};
        hits += engine().physics().OverlapPoint(point, 1 << 8) != nullptr;
    }
};

void BM_TwentyGroupsFrame(benchmark::State& state) {
    Engine e;
    Random r(11);
    for (int g = 0; g < 20; ++g) {
        GameObject* group = e.scene().CreateGameObject("group");
        group->transform().SetPosition({r.Range(-3, 3), r.Range(-5, 5), 0});
        group->transform().SetEulerAngles({0, 0, r.Range(0, 360)});
        for (int p = 0; p < 4; ++p) {
            GameObject* piece = e.scene().CreateGameObject("piece", &group->transform());
            piece->layer = 8;
            piece->transform().SetLocalPosition({r.Range(-1, 1), r.Range(-1, 1), 0});
            if (p % 2 == 0)
                piece->AddComponent<CircleCollider2D>()->radius = 0.3f;
            else
                piece->AddComponent<BoxCollider2D>()->size = {0.6f, 0.3f};
            piece->AddComponent<Turner>()->degreesPerSecond = r.Range(-180, 180);
        }
    }
    auto* finger = e.scene().CreateGameObject("finger")->AddComponent<Finger>();
    for (int i = 0; i < 10; ++i) e.step(1.0f / 60);
    StepFrames(state, e);
    benchmark::DoNotOptimize(finger->hits);
}
BENCHMARK(BM_TwentyGroupsFrame);

}  // namespace
