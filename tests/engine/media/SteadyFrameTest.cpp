/*
 * Runs one scene holding an emitting trail, a looping clip, a ping-pong animator state, a sprite
 * and three looping sounds, and requires stepping plus draw list building to leave the heap alone
 * once warmed up. The first 60 frames go uncounted; the closing checks confirm that the media were
 * still running while the counter stood still.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "AllocationCounter.h"
#include "MediaWorld.h"
#include "engine/media/AnimationClip.h"
#include "engine/media/AudioSource.h"
#include "engine/media/AudioSystem.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/SpriteRenderer.h"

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
    // The samples are silent because just the voice matters; looping keeps it alive for the final
    // count.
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
    size_t before = HeapAllocationCount();
    for (int i = 0; i < 60; ++i) {
        engine.step(1.0f / 60);
        engine.BuildDrawList();
    }
    EXPECT_EQ(HeapAllocationCount() - before, 0u);
    // 60 per second over a 0.5 s lifetime keeps about 30 particles alive from time alone, so more
    // than 20 shows the trail was really emitting during the measured frames.
    EXPECT_GT(trail->ParticleCount(), 20u);
    EXPECT_EQ(engine.audio().Voices().size(), 3u);
}

}  // namespace
}  // namespace engine
