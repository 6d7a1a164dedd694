/*
 * Checks how bodies move when frame time is spent in fixed sub-steps. Each test builds its own
 * engine, places bodies, steps whole frames and compares the result with a formula. A 1/60 s frame
 * holds two sub-steps, so the usual 60 frames make 120 sub-steps and one second. Time too short
 * for a sub-step carries over, while time beyond the cap is dropped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

constexpr float kH = Physics2D::kFixedTimeStep;
// Restates the gravity expected from the engine, so a changed default shows up as a failure.
constexpr float kG = -9.81f;

// The gravity scale is left at its default, which the sub-step tests expect to be 1. The engine's
// scene owns the body, so the pointer must not outlive the engine.
Rigidbody2D* Body(Engine& e, Vec3 at, Vec2 velocity = {}) {
    GameObject* go = e.scene().CreateGameObject("body");
    go->transform().SetPosition(at);
    auto* b = go->AddComponent<Rigidbody2D>();
    b->velocity = velocity;
    return b;
}

TEST(Physics2DBody, FreeFallFollowsTheClosedForm) {
    // Full gravity, half gravity, and a negative scale that makes the body fall upwards.
    for (float scale : {1.0f, 0.5f, -1.0f}) {
        Engine e;
        Rigidbody2D* b = Body(e, {1, 10, 0}, {1, 2});
        b->gravityScale = scale;
        for (int i = 0; i < 60; ++i) e.step(1 / 60.f);
        const int n = 120;
        const double t = n * double(kH), g = double(kG) * scale;
        // Semi-implicit Euler: v_k = v0 + g k h, y_n = y0 + h (v_1 + ... + v_n).
        double discrete = 10 + 2 * t + g * kH * kH * n * (n + 1) / 2.0;
        double exact = 10 + 2 * t + g * t * t / 2;
        Vec3 p = b->transform().position();
        EXPECT_NEAR(b->velocity.y, 2 + g * t, 1e-4) << scale;
        EXPECT_NEAR(b->velocity.x, 1, 1e-6) << scale;
        EXPECT_NEAR(p.y, discrete, 1e-4) << scale;
        // The stepped and exact positions differ by g h t / 2, about 0.041 after one second at
        // full gravity, so that is the allowance.
        EXPECT_NEAR(p.y, exact, std::fabs(g) * kH * t / 2 + 1e-4) << scale;
        EXPECT_NEAR(p.x, 1 + t, 1e-4) << scale;
    }
}

TEST(Physics2DBody, RunsRepeatExactly) {
    auto run = [] {
        Engine e;
        Rigidbody2D* b = Body(e, {0.3f, -1, 0}, {0.45f, 4.2f});
        b->angularVelocity = 37;
        b->drag = 0.3f;
        // The frame lengths mix remainders, frames shorter than a sub-step and one of 0.5 s that
        // runs into the cap. Results are compared bit for bit, with no tolerance.
        for (float dt : {1 / 60.f, 0.021f, 0.004f, 1 / 30.f, 0.5f, 1 / 61.f})
            for (int i = 0; i < 20; ++i) e.step(dt);
        Quat q = b->transform().rotation();
        Vec3 p = b->transform().position();
        return std::vector<float>{p.x, p.y, b->velocity.x, b->velocity.y, q.z, q.w};
    };
    EXPECT_EQ(run(), run());
}

TEST(Physics2DBody, ZeroGravityScaleKeepsVelocity) {
    Engine e;
    Rigidbody2D* b = Body(e, {0, 0, 0}, {0.5f, 3});
    b->gravityScale = 0;
    for (int i = 0; i < 30; ++i) e.step(1 / 60.f);
    EXPECT_EQ(b->velocity, (Vec2{0.5f, 3}));
    // 30 frames are 0.5 s, so x moves 0.5 * 0.5 = 0.25 and y moves 3 * 0.5 = 1.5.
    EXPECT_NEAR(b->transform().position().x, 0.25f, 1e-5);
    EXPECT_NEAR(b->transform().position().y, 1.5f, 1e-5);
}

TEST(Physics2DBody, SubStepsAreFixedAndTheRemainderCarries) {
    Engine e;
    Rigidbody2D* b = Body(e, {0, 0, 0});
    e.step(1 / 240.f);
    EXPECT_EQ(b->velocity.y, 0);  // half a sub-step: nothing yet
    e.step(1 / 240.f);
    EXPECT_FLOAT_EQ(b->velocity.y, kG * kH);
    // Two more sub-steps on top of the first make three.
    e.step(1 / 60.f);
    EXPECT_FLOAT_EQ(b->velocity.y, 3 * kG * kH);
}

TEST(Physics2DBody, LongFrameIsCappedAtEightSubSteps) {
    Engine e;
    Rigidbody2D* b = Body(e, {0, 0, 0});
    // A third of a second would hold 40 sub-steps, but just eight run, leaving a speed of about
    // -0.654.
    e.step(1.0f);  // clamped to 1/3 s by the engine, then capped by physics
    EXPECT_FLOAT_EQ(b->velocity.y, Physics2D::kMaxSubSteps * kG * kH);
    e.step(kH);  // the dropped time does not come back later
    EXPECT_FLOAT_EQ(b->velocity.y, (Physics2D::kMaxSubSteps + 1) * kG * kH);
}

TEST(Physics2DBody, BodyTypesAndSwitches) {
    Engine e;
    Rigidbody2D* kinematic = Body(e, {0, 0, 0}, {1, 1});
    kinematic->bodyType = RigidbodyType2D::Kinematic;
    // Drag is set so that ignoring it can be seen; with drag applied the velocity would shrink.
    kinematic->drag = 5;
    Rigidbody2D* fixed = Body(e, {0, 0, 0}, {1, 1});
    fixed->bodyType = RigidbodyType2D::Static;
    Rigidbody2D* unsimulated = Body(e, {0, 0, 0}, {1, 1});
    unsimulated->simulated = false;
    Rigidbody2D* disabled = Body(e, {0, 0, 0}, {1, 1});
    disabled->SetEnabled(false);
    Rigidbody2D* inactive = Body(e, {0, 0, 0}, {1, 1});
    inactive->gameObject().SetActive(false);
    for (int i = 0; i < 60; ++i) e.step(1 / 60.f);

    EXPECT_EQ(kinematic->velocity, (Vec2{1, 1}));  // no gravity, no drag
    EXPECT_NEAR(kinematic->transform().position().x, 1, 1e-4);
    EXPECT_NEAR(kinematic->transform().position().y, 1, 1e-4);
    // Bodies that stand still keep their stored velocity; it is neither used nor cleared.
    for (Rigidbody2D* still : {fixed, unsimulated, disabled, inactive}) {
        EXPECT_EQ(still->transform().position(), (Vec3{0, 0, 0}));
        EXPECT_EQ(still->velocity, (Vec2{1, 1}));
    }
}

TEST(Physics2DBody, DragSlowsLinearly) {
    Engine e;
    Rigidbody2D* b = Body(e, {0, 0, 0}, {4, 0});
    b->gravityScale = 0;
    b->drag = 2;
    for (int i = 0; i < 60; ++i) e.step(1 / 60.f);
    // Each sub-step divides the velocity by 1 + drag * h. After 120 of them 4 becomes about 0.550,
    // slightly above the 0.541 of continuous decay.
    EXPECT_NEAR(b->velocity.x, 4 * std::pow(1 / (1 + 2 * double(kH)), 120), 1e-4);
}

TEST(Physics2DBody, SpinsAboutZAndMovesInWorldSpaceUnderAParent) {
    Engine e;
    GameObject* parent = e.scene().CreateGameObject("parent");
    parent->transform().SetPosition({5, 5, 0});
    parent->transform().SetEulerAngles({0, 0, 90});
    // The turn and the scale would show if velocity were applied in local space: the body would
    // end at (5, 7) instead of (6, 5).
    parent->transform().SetLocalScale({2, 2, 1});
    GameObject* star = e.scene().CreateGameObject("star", &parent->transform());
    auto* b = star->AddComponent<Rigidbody2D>();
    b->gravityScale = 0;
    b->velocity = {1, 0};
    b->angularVelocity = 45;
    for (int i = 0; i < 60; ++i) e.step(1 / 60.f);
    Vec3 p = star->transform().position();
    EXPECT_NEAR(p.x, 6, 1e-4);
    EXPECT_NEAR(p.y, 5, 1e-4);
    // The spin adds 45 degrees to the 90 inherited from the parent.
    EXPECT_NEAR(star->transform().eulerAngles().z, 90 + 45, 1e-3);
}

TEST(Physics2DBody, ColliderRidesAlongWithItsBody) {
    Engine e;
    Rigidbody2D* b = Body(e, {0, 0, 0}, {0, 0});
    b->bodyType = RigidbodyType2D::Kinematic;
    b->velocity = {2, 0};
    auto* c = b->gameObject().AddComponent<CircleCollider2D>();
    for (int i = 0; i < 60; ++i) e.step(1 / 60.f);
    EXPECT_EQ(e.physics().OverlapPoint({2, 0}), c);
    // After one second the body is 2 units away, beyond the circle's default radius, so the old
    // place must be empty.
    EXPECT_EQ(e.physics().OverlapPoint({0, 0}), nullptr);
}

}  // namespace
