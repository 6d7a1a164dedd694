#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "MediaWorld.h"
#include "engine/media/AnimationClip.h"
#include "engine/media/AudioSource.h"
#include "engine/media/AudioSystem.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/SpriteRenderer.h"

// Counts heap allocations while switched on (steady frames must make none).
namespace {
std::atomic<bool> gCounting{false};
std::atomic<int> gAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (gCounting) ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (gCounting) ++gAllocations;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace engine {
namespace {

class SteadyFrameTest : public MediaWorld {};

TEST_F(SteadyFrameTest, PlayingMediaAllocatesNothingPerFrame) {
    GameObject* finger = Create("finger");
    auto* trail = finger->AddComponent<ParticleSystem>();
    trail->rateOverTime = 60;
    trail->rateOverDistance = 20;
    trail->lifetime = 0.5f;
    trail->startSpeed = 1;
    trail->Play();
    auto* spin = finger->AddComponent<Animation>();
    spin->clips = {{"spin",
                    1,
                    WrapMode::Loop,
                    {{"", AnimatedProperty::RotationZ, AnimationCurve::Linear(0, 0, 1, 360)}}}};
    spin->Play("spin");
    auto* slide = finger->AddComponent<Animator>();
    slide->states = {{"In",
                      {"in",
                       1,
                       WrapMode::PingPong,
                       {{"", AnimatedProperty::PositionX, AnimationCurve::Linear(0, -2, 1, 2)}}},
                      1}};
    slide->Play("In");
    auto* sprite = Create("spike")->AddComponent<SpriteRenderer>();
    sprite->color = {1, 0, 0, 1};
    auto clip = std::make_shared<AudioClip>();
    clip->samples.assign(4410, 0.0f);
    for (int i = 0; i < 3; ++i) {
        auto* s = Create("sound")->AddComponent<AudioSource>();
        s->clip = clip;
        s->loop = true;
        s->Play();
    }
    for (int i = 0; i < 60; ++i) {  // warm up: lists reach their steady size
        engine.step(1.0f / 60);
        engine.BuildDrawList();
    }
    gAllocations = 0;
    gCounting = true;
    for (int i = 0; i < 60; ++i) {
        engine.step(1.0f / 60);
        engine.BuildDrawList();
    }
    gCounting = false;
    EXPECT_EQ(gAllocations, 0);
    EXPECT_GT(trail->ParticleCount(), 20u);
    EXPECT_EQ(engine.audio().Voices().size(), 3u);
}

}  // namespace
}  // namespace engine
