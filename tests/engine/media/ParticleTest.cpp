/*
 * Runs a ParticleSystem in a small world and checks how many particles it emits, how they move and
 * age, and where they are drawn. Particles come from a rate per second, a rate per world unit
 * travelled and a burst on Play, with maxParticles as the limit. The fixture sets a long lifetime,
 * so counts change through emission unless a test shortens it. The last test compares separate
 * engines to show that positions follow from the seed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MediaWorld.h"
#include "engine/media/ParticleSystem.h"

namespace engine {
namespace {

constexpr float kDt = 0.125f;

class ParticleTest : public MediaWorld {
  protected:
    GameObject* go = Create("trail");
    ParticleSystem* ps = go->AddComponent<ParticleSystem>();
    void SetUp() override { ps->lifetime = 100; }
};

TEST_F(ParticleTest, RateOverTimeEmitsPerSecondWhilePlaying) {
    ps->rateOverTime = 12;
    Step(4, kDt);
    EXPECT_EQ(ps->ParticleCount(), 0u);  // not playing yet
    ps->Play();
    // 12 a second is 1.5 particles a frame, so the fraction has to carry over. Dropping it would
    // give 8 instead of 12.
    Step(8, kDt);  // one second
    EXPECT_EQ(ps->ParticleCount(), 12u);
    ps->Stop();
    Step(8, kDt);
    EXPECT_EQ(ps->ParticleCount(), 12u);  // stopped: the living ones stay
    ps->Clear();
    EXPECT_EQ(ps->ParticleCount(), 0u);
}

TEST_F(ParticleTest, RateOverDistanceFollowsTheEmitterInWorldSpace) {
    GameObject* parent = Create("marker");
    // The emitter is moved through a scaled parent to show that distance is measured in world
    // units, untouched by the scale.
    parent->transform().SetLocalScale({2, 2, 1});
    go->transform().SetParent(&parent->transform());
    ps->rateOverDistance = 4;
    ps->Play();
    Step(3, kDt);
    EXPECT_EQ(ps->ParticleCount(), 0u);  // standing still
    for (int i = 1; i <= 4; ++i) {
        // Half a unit a frame at 4 a unit makes two particles. They are spread over the way just
        // travelled, at 0.25 and 0.5 in the first frame, and not stacked at its end.
        parent->transform().SetPosition({0.5f * float(i), 0, 0});
        Step(1, kDt);
    }
    // Two world units: eight particles, spread evenly along the path.
    ASSERT_EQ(ps->ParticleCount(), 8u);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_NEAR(ps->Particles()[i].position.x, 0.25f * float(i + 1), 1e-5f) << i;
}

TEST_F(ParticleTest, BurstOnPlayAndCapacityLimit) {
    ps->burst = 5;
    ps->Play();
    EXPECT_EQ(ps->ParticleCount(), 5u);
    ps->Play();  // already playing: no second burst
    EXPECT_EQ(ps->ParticleCount(), 5u);
    // Stop keeps the five living particles, so the next burst finds room for three: 8, not 10.
    ps->Stop();
    ps->maxParticles = 8;
    ps->Play();
    EXPECT_EQ(ps->ParticleCount(), 8u);
    ps->rateOverTime = 100;
    Step(2, kDt);
    EXPECT_EQ(ps->ParticleCount(), 8u);
}

TEST_F(ParticleTest, ParticlesExpireAtTheirLifetime) {
    ps->lifetime = 0.5f;
    ps->burst = 3;
    ps->Play();
    // Three frames make an age of 0.375 s. The fourth makes exactly 0.5, and a particle that has
    // reached its lifetime is removed.
    Step(3, kDt);
    EXPECT_EQ(ps->ParticleCount(), 3u);
    Step(1, kDt);
    EXPECT_EQ(ps->ParticleCount(), 0u);
}

TEST_F(ParticleTest, SpeedAlongUpWithGravityAndLinearSizeAndColour) {
    go->transform().SetPosition({1, 1, 0});
    go->transform().SetEulerAngles({0, 0, 90});  // up now points left
    ps->spreadDegrees = 0;
    ps->startSpeed = 2;
    ps->gravity = {0, -4};
    ps->lifetime = 1;
    ps->startSize = 1;
    ps->endSize = 0;
    ps->startColor = {1, 0, 0, 1};
    ps->endColor = {0, 0, 1, 0};
    ps->burst = 1;
    ps->Play();
    // Half a second at speed 2 takes x from 1 to 0, and gravity brings the y velocity to -4 * 0.5
    // = -2. Half the lifetime is over, so size and colour are midway.
    Step(4, kDt);
    ASSERT_EQ(ps->ParticleCount(), 1u);
    const ParticleSystem::Particle& p = ps->Particles()[0];
    EXPECT_NEAR(p.position.x, 1 - 2 * 0.5f, 1e-5f);
    EXPECT_NEAR(p.velocity.y, -2, 1e-5f);
    EXPECT_LT(p.position.y, 1);
    EXPECT_FLOAT_EQ(ps->SizeOf(p), 0.5f);
    EXPECT_EQ(ps->ColorOf(p), (Color{0.5f, 0, 0.5f, 0.5f}));
}

TEST_F(ParticleTest, LocalSpaceParticlesMoveWithTheEmitter) {
    ps->worldSpace = false;
    ps->startSize = 2;
    ps->burst = 1;
    ps->Play();
    // Moved after the burst. The stored position stays at the local origin, and drawing adds the
    // emitter's place: 3 units at 10 pixels a unit is pixel 80.
    go->transform().SetPosition({3, 0, 0});
    Step(1, kDt);
    EXPECT_EQ(ps->Particles()[0].position, (Vec2{0, 0}));
    Render();
    EXPECT_GT(At(80, 50)[0], 200);  // drawn at the emitter, 3 units right
    EXPECT_EQ(At(50, 50)[0], 0);
}

TEST_F(ParticleTest, DeactivationStopsAndClears) {
    ps->burst = 4;
    ps->playOnAwake = true;
    ps->Play();
    // Unlike Stop, this drops the living particles, so the count after waking is one burst of 4
    // and not 8.
    go->SetActive(false);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->ParticleCount(), 0u);
    go->SetActive(true);  // plays again, with its burst
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->ParticleCount(), 4u);
}

TEST_F(ParticleTest, SteadyPlayKeepsItsStorage) {
    ps->rateOverTime = 50;
    ps->lifetime = 0.5f;
    ps->Play();
    // Taken before the first frame. The 40 frames last ten lifetimes, so particles come and go
    // many times without the storage moving.
    const ParticleSystem::Particle* storage = ps->Particles().data();
    Step(40, kDt);
    EXPECT_GT(ps->ParticleCount(), 0u);
    EXPECT_EQ(ps->Particles().data(), storage);
}

// Positions after a spread burst and some flight.
std::vector<Vec2> Flight(uint64_t seed) {
    // A new engine for each call, so that the seed is the one thing that can differ between runs.
    Engine e(EngineConfig{100, 100, seed});
    auto* p = e.scene().CreateGameObject("fx")->AddComponent<ParticleSystem>();
    p->burst = 6;
    p->startSpeed = 3;
    p->lifetime = 10;
    p->rateOverTime = 8;
    p->Play();
    for (int i = 0; i < 5; ++i) e.step(kDt);
    std::vector<Vec2> out;
    for (const auto& particle : p->Particles()) out.push_back(particle.position);
    return out;
}

TEST(ParticleSeedTest, SameSeedSamePositions) {
    std::vector<Vec2> a = Flight(7), b = Flight(7), c = Flight(8);
    // The burst gives 6, and five frames of 0.125 s at 8 a second give 5 more.
    ASSERT_EQ(a.size(), 11u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // The full spread sends them different ways.
    EXPECT_NE(a[0], a[1]);
}

}  // namespace
}  // namespace engine
