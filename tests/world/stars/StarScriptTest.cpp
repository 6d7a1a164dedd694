/*
 * Tests the life of a star: activation launches it with random velocity and angle, frames move and
 * spin it, and deactivation puts it back at its starting place. The fixture builds an inactive
 * star under a parent, so each test decides when the launch happens. The engine's fixed seed makes
 * the random draws repeatable.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "world/StarScript.h"

namespace {

constexpr float kDt = 0.25f;
constexpr uint64_t kSeed = 42;

// Angle of the star about the axis into the screen, in [0, 360).
float AngleZ(const engine::Transform& t) {
    // Follows where the star's own x axis points after rotation. atan2 answers between -180 and
    // 180, so negative angles are moved up by a full turn.
    engine::Vec3 right = t.rotation() * engine::Vec3{1, 0, 0};
    float a = std::atan2(right.y, right.x) * 180.0f / 3.14159265f;
    return a < 0 ? a + 360 : a;
}

// Shortest distance between two angles across the 0/360 seam: for 359 and 1, 898 mod 360 is 178,
// less 180 is -2, so the result is 2. The difference a - b must not fall below -540, or fmod turns
// negative.
float AngleDifference(float a, float b) {
    float d = std::fmod(a - b + 540.0f, 360.0f) - 180.0f;
    return std::fabs(d);
}

// A parent holding one star at local (1, 2), built inactive like scene data.
struct StarScriptTest : ::testing::Test {
    // Declared first because the objects below are created from its scene while the members
    // initialise in order.
    engine::Engine engine{engine::EngineConfig{.seed = kSeed}};
    engine::GameObject* stars = engine.scene().CreateGameObject("Stars");
    engine::GameObject* star = engine.scene().CreateGameObject("Star", &stars->transform());
    engine::Rigidbody2D* body = nullptr;
    StarScript* script = nullptr;

    void SetUp() override {
        // The parent sits away from the origin, so the star's local (1, 2) is (11, 2) in the world
        // and mixing up the two spaces would show.
        stars->transform().SetPosition({10, 0, 0});
        star->transform().SetLocalPosition({1, 2, 0});
        star->SetActive(false);
        body = star->AddComponent<engine::Rigidbody2D>();
        script = star->AddComponent<StarScript>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kDt);
    }
    engine::Vec3 Local() const { return star->transform().localPosition(); }
};

TEST_F(StarScriptTest, LaunchDrawsVerticalSpeedSideSpeedSideAndAngleInThatOrder) {
    star->SetActive(true);
    // A second generator with the same seed replays the engine's draws; taking them in another
    // order would give different values.
    engine::Random expected(kSeed);
    float vy = expected.Range(3.0f, 5.0f);
    float speed = expected.Range(0.3f, 0.65f);
    float side = expected.Range(0.0f, 1.0f) <= 0.5f ? -1.0f : 1.0f;
    float angle = expected.Range(0.0f, 360.0f);
    EXPECT_EQ(body->velocity, (engine::Vec2{speed * side, vy}));
    // The first spin step ran at once, with the frame time of the last frame (0 so far).
    EXPECT_LT(AngleDifference(AngleZ(star->transform()), angle), 1e-3f);
}

TEST_F(StarScriptTest, VelocitiesStayInTheirRangesWithBothDrifts) {
    bool left = false, right = false;
    // Each activation is a fresh launch, so the loop samples 300 velocities, enough to expect
    // drifts to both sides.
    for (int i = 0; i < 300; ++i) {
        star->SetActive(true);
        engine::Vec2 v = body->velocity;
        EXPECT_GE(v.y, 3.0f);
        EXPECT_LE(v.y, 5.0f);
        EXPECT_GE(std::fabs(v.x), 0.3f);
        EXPECT_LE(std::fabs(v.x), 0.65f);
        left |= v.x < 0;
        right |= v.x > 0;
        engine.step(kDt);
        star->SetActive(false);
    }
    EXPECT_TRUE(left);
    EXPECT_TRUE(right);
}

TEST_F(StarScriptTest, DeactivationReturnsTheStarToItsStartingPlaceAndStopsTheSpin) {
    star->SetActive(true);
    Frames(1);
    engine::Vec2 firstVelocity = body->velocity;
    Frames(8);
    EXPECT_NE(Local(), (engine::Vec3{1, 2, 0}));  // flown
    star->SetActive(false);
    EXPECT_EQ(Local(), (engine::Vec3{1, 2, 0}));
    EXPECT_EQ(engine.routines().CountFor(script->Id()), 0u);
    // The angle is not expected to return to a starting value, only to stay still while the star
    // is inactive.
    float resting = AngleZ(star->transform());
    Frames(4);
    EXPECT_EQ(Local(), (engine::Vec3{1, 2, 0}));
    EXPECT_EQ(AngleZ(star->transform()), resting);

    star->SetActive(true);
    EXPECT_EQ(Local(), (engine::Vec3{1, 2, 0}));
    EXPECT_NE(body->velocity, firstVelocity);
    Frames(2);
    EXPECT_GT(Local().y, 2.0f);  // thrown upward again from the same place
}

TEST_F(StarScriptTest, ItSpinsAtHalfATurnPerSecondCounterClockwise) {
    star->SetActive(true);
    Frames(1);
    // Measuring from one frame to the next takes the random launch angle out of the result.
    float before = AngleZ(star->transform());
    Frames(1);  // 180 * 0.25 = 45 degrees a frame
    float after = AngleZ(star->transform());
    EXPECT_LT(AngleDifference(after, before + 45.0f), 1e-2f);
}

// Stands for the game's milestone: shows the stars' parent from inside a frame.
struct Shower : engine::Component {
    FF_COMPONENT(Shower)
  public:
    engine::GameObject* target = nullptr;
    void Update() override {
        if (target) target->SetActive(true);
        // Clearing the target makes this fire once; later updates leave the parent alone.
        target = nullptr;
    }
    static void Reflect(engine::TypeBuilder<Shower>&) {}
};

TEST_F(StarScriptTest, AStarFirstShownDuringAFrameKeepsItsScenePlaceAsHome) {
    // With the parent hidden first, switching the star on does not show it yet; its first
    // appearance waits for Shower's update. A home position recorded after that frame's physics
    // would already be off (1, 2).
    stars->SetActive(false);
    star->SetActive(true);
    engine.scene().CreateGameObject("Milestone")->AddComponent<Shower>()->target = stars;
    Frames(4);  // shown in the first frame's update; that frame's physics moves it at once
    stars->SetActive(false);
    EXPECT_EQ(Local(), (engine::Vec3{1, 2, 0}));
}

TEST_F(StarScriptTest, DeactivatingTheParentSendsItsStarsHome) {
    star->SetActive(true);
    Frames(6);
    // Only the parent is switched off here; the star's own active flag stays set, and it must
    // still go home and end its routine.
    stars->SetActive(false);
    EXPECT_EQ(Local(), (engine::Vec3{1, 2, 0}));
    EXPECT_EQ(engine.routines().CountFor(script->Id()), 0u);
}

}  // namespace
