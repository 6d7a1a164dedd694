// Particles that stand still (frames of no time: a paused game) append the
// triangles they kept; whatever changes (time, the emitter, the looks, the
// camera, the sprite) draws afresh. Either way each frame is the one an engine
// that never drew before builds at that point of the same script.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "engine/Engine.h"
#include "engine/media/Camera.h"
#include "engine/media/ParticleSystem.h"

namespace engine {
namespace {

struct Fx {
    Engine e{EngineConfig{540, 960, 3}};
    GameObject* camera = e.scene().CreateGameObject("Main Camera");
    ParticleSystem* ps = e.scene().CreateGameObject("fx")->AddComponent<ParticleSystem>();

    Fx() {
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>()->orthographicSize = 5;
        e.sprites().Add({"dot", {{ShapeKind::Circle, {0, 0}, {1, 1}, 0, Color::White()}}});
        ps->burst = 12;
        ps->startSpeed = 2;
        ps->lifetime = 10;
        ps->startSize = 0.5f;
        ps->endSize = 0.1f;
        ps->startColor = {1, 0.5f, 0.2f, 1};
        ps->worldSpace = false;
        ps->Play();
    }
};

// One frame of the script: what changes before it, and its frame time.
struct Frame {
    std::function<void(Fx&)> change;
    float dt = 0;
};

bool SameGeometry(const DrawList& a, const DrawList& b) {
    return a.indices == b.indices && a.vertices.size() == b.vertices.size() &&
           (a.vertices.empty() || std::memcmp(a.vertices.data(), b.vertices.data(),
                                              a.vertices.size() * sizeof(Vertex)) == 0);
}

TEST(ParticleRepeatTest, KeptTrianglesMatchAFreshDrawThroughEveryKindOfChange) {
    auto still = [](Fx&) {};
    const std::vector<Frame> script = {
        {still, 1.0f / 60},
        {still},
        {still},
        {still},
        {still, 1.0f / 60},  // time moves every particle
        {still},
        {still},
        {[](Fx& f) {
            f.ps->transform().SetPosition({0.5f, 1, 0});
        }},
        {still},
        {still},
        {[](Fx& f) {
            f.ps->startColor = {0.2f, 1, 0.2f, 1};
        }},
        {still},
        {still},
        {[](Fx& f) { f.ps->endSize = 0.3f; }},
        {still},
        {still},
        {[](Fx& f) {
            f.camera->transform().SetPosition({0, 0.25f, -10});
        }},
        {still},
        {still},
        {[](Fx& f) { f.ps->sprite = f.e.sprites().Find("dot"); }},
        {still},
        {still},
        {[](Fx& f) { f.ps->Clear(); }},
        {still},
        {still},
    };
    Fx kept;
    for (size_t frame = 0; frame < script.size(); ++frame) {
        script[frame].change(kept);
        kept.e.step(script[frame].dt);
        const DrawList& built = kept.e.BuildDrawList();

        Fx fresh;
        for (size_t k = 0; k <= frame; ++k) {
            script[k].change(fresh);
            fresh.e.step(script[k].dt);
        }
        ASSERT_TRUE(SameGeometry(built, fresh.e.BuildDrawList())) << "frame " << frame;
        ASSERT_LE(built.batches.size(), 1u);
        if (frame < 22) {
            EXPECT_GT(built.indices.size(), 0u) << "frame " << frame;
        }
    }
}

}  // namespace
}  // namespace engine
