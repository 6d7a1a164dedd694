// Cost of one Engine::step with 200 active objects, each with one every-frame
// component and one running routine, and heap allocations per frame in steady state.

#include <benchmark/benchmark.h>

#include "StepFrames.h"
#include "engine/Engine.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += engine().time().deltaTime * 90; }
    engine::Routine Tick() {
        for (;;) co_await engine::WaitSeconds(engine().time().deltaTime);
    }
    void OnEnable() override { StartRoutine(Tick()); }
};

void BM_EngineStep200(benchmark::State& state) {
    engine::Engine e;
    for (int i = 0; i < 200; ++i)
        e.scene().CreateGameObject("o" + std::to_string(i))->AddComponent<Spinner>();
    for (int i = 0; i < 10; ++i) e.step(1.0f / 60);
    StepFrames(state, e);
}
BENCHMARK(BM_EngineStep200);

}  // namespace
