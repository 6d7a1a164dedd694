// Cost of the finger's point query against a play field of obstacles, and of
// integrating a handful of stars. Build with the bench target (FF_BENCH).

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using namespace engine;

// Groups of five pieces under turned parents, like obstacle groups: circles,
// boxes and polygons on layers 0 and 8 across a 6 × 10 world field.
struct Field {
    Engine e;
    std::vector<Vec2> probes;

    explicit Field(int colliders) {
        // The fixed seed gives the same field on each run. Every value comes from this one
        // generator, so adding, removing or moving a draw changes all that follow, the probes
        // included.
        Random r(7);
        Transform* group = nullptr;
        for (int i = 0; i < colliders; ++i) {
            // True at i = 0, so group is set before the first piece uses it. 10 colliders make 2
            // groups and 100 make 20.
            if (i % 5 == 0) {
                GameObject* g = e.scene().CreateGameObject("group");
                g->transform().SetPosition({r.Range(-3, 3), r.Range(-5, 5), 0});
                g->transform().SetEulerAngles({0, 0, r.Range(0, 360)});
                group = &g->transform();
            }
            GameObject* go = e.scene().CreateGameObject("piece", group);
            // This uses the same remainder as the switch below, so the circles are the pieces on
            // layer 8. With 10 colliders those are i = 0, 3, 6 and 9.
            go->layer = i % 3 == 0 ? 8 : 0;
            go->transform().SetLocalPosition({r.Range(-1, 1), r.Range(-1, 1), 0});
            go->transform().SetLocalEulerAngles({0, 0, r.Range(0, 360)});
            // One draw serves both axes, which keeps the scale uniform and the circles round.
            float s = r.Range(0.5f, 1.5f);
            go->transform().SetLocalScale({s, s, 1});
            switch (i % 3) {
                case 0:
                    go->AddComponent<CircleCollider2D>()->radius = 0.3f;
                    break;
                case 1:
                    go->AddComponent<BoxCollider2D>()->size = {0.6f, 0.3f};
                    break;
                default:
                    go->AddComponent<PolygonCollider2D>()->points = {
                        {0, 0.4f}, {-0.35f, -0.2f}, {0, -0.3f}, {0.35f, -0.2f}};
            }
        }
        // The count must stay a power of two that matches the & 255 in the loops. Drawing the
        // points here also keeps the generator's cost out of the timings.
        for (int i = 0; i < 256; ++i) probes.push_back({r.Range(-4, 4), r.Range(-6, 6)});
        e.step(1 / 60.f);
    }
};

void BM_OverlapPoint(benchmark::State& state) {
    Field f(static_cast<int>(state.range(0)));
    const int mask = 1 << 8;  // the finger's obstacle layer
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        // The index wraps through the mask: query 256 reuses probe 0.
        Collider2D* c = f.e.physics().OverlapPoint(f.probes[i++ & 255], mask);
        hits += c != nullptr;
        benchmark::DoNotOptimize(c);
    }
    state.counters["hit_rate"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapPoint)->Arg(10)->Arg(100);

void BM_OverlapPointAll(benchmark::State& state) {
    Field f(static_cast<int>(state.range(0)));
    std::vector<Collider2D*> results;
    // Room for 16 hits is set aside before timing, and one vector serves all queries, so growing
    // it need not be part of the measurement.
    results.reserve(16);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.e.physics().OverlapPointAll(f.probes[i++ & 255], results));
    }
}
BENCHMARK(BM_OverlapPointAll)->Arg(100);

void BM_StepStars(benchmark::State& state) {
    Engine e;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* go = e.scene().CreateGameObject("star");
        auto* b = go->AddComponent<Rigidbody2D>();
        b->velocity = {0.5f, 4};
        b->angularVelocity = 180;
    }
    // Calls the physics step directly instead of Engine::step, leaving the rest of the frame out
    // of the figure. The stars carry no colliders and keep their motion from one iteration to the
    // next.
    for (auto _ : state) e.physics().Step(1 / 60.f);
}
BENCHMARK(BM_StepStars)->Arg(20);

}  // namespace
