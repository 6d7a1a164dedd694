/*
 * Runs Enemy1 pieces in a real engine at a fixed 60 frames per second and checks their angle and
 * position after a known number of steps. Each test builds its own World, creates pieces and
 * markers in it, sets the piece's fields directly and then steps, so expected values follow from
 * degrees per frame.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "world/Enemy1.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct World {
    engine::Engine engine{{1080, 1920, 1}};
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) engine.step(kDt);
    }
    Enemy1* Piece(engine::Vec3 at, bool active = true) {
        engine::GameObject* object = engine.scene().CreateGameObject("Piece");
        object->SetActive(active);
        object->transform().SetPosition(at);
        return object->AddComponent<Enemy1>();
    }
    engine::GameObject* Marker(engine::Vec3 at) {
        engine::GameObject* object = engine.scene().CreateGameObject("Marker");
        object->transform().SetPosition(at);
        return object;
    }
};

float AngleZ(const Enemy1& e) {
    return e.transform().eulerAngles().z;
}

}  // namespace

TEST(Enemy1, TurnsClockwise216DegreesPerSecondByDefault) {
    World w;
    Enemy1* piece = w.Piece({0, 0, 0});
    w.Step(10);  // one step per frame, 3.6 degrees each
    // Ten steps of -3.6 degrees make -36, which is read back as 324 because the angle is reported
    // as a positive value.
    EXPECT_NEAR(AngleZ(*piece), 360 - 36, 1e-3);
    piece->m_direction = 1;
    piece->m_rotateSpeed = 0.5f;
    w.Step(10);  // 1.5 degrees each, counter-clockwise
    EXPECT_NEAR(AngleZ(*piece), 360 - 36 + 15, 1e-3);
}

TEST(Enemy1, CirclesItsTargetEvenWithoutTurning) {
    World w;
    engine::GameObject* centre = w.Marker({1, 1, 0});
    Enemy1* piece = w.Piece({3, 1, 0});
    piece->m_direction = 0;
    piece->rotatingAroundAnObject = true;
    piece->target = centre;
    piece->speedRotateAroundAnObject = 90;
    // Sixty steps last one second, so 90 degrees: the offset (2, 0) from the centre becomes (0,
    // 2), which puts the piece at (1, 3).
    w.Step(60);  // a quarter turn, counter-clockwise
    engine::Vec3 p = piece->transform().position();
    EXPECT_NEAR(p.x, 1, 1e-3);
    EXPECT_NEAR(p.y, 3, 1e-3);
    EXPECT_NEAR(AngleZ(*piece), 90, 1e-2);
}

TEST(Enemy1, AShadowSticksToItsEntityAndOverridesCircling) {
    World w;
    engine::GameObject* entity = w.Marker({2, 2, 0});
    engine::GameObject* centre = w.Marker({0, 0, 0});
    Enemy1* shadow = w.Piece({-4, 0, 0});
    shadow->isShadow = true;
    shadow->entity = entity;
    shadow->rotatingAroundAnObject = true;
    shadow->target = centre;
    shadow->speedRotateAroundAnObject = 90;
    w.Step(30);
    entity->transform().SetPosition({5, -1, 0});
    w.Step(1);
    engine::Vec3 p = shadow->transform().position();
    // The shadow keeps a fixed offset of (0.088, -0.119) from its entity, and one step is enough
    // to follow the move to (5, -1).
    EXPECT_FLOAT_EQ(p.x, 5.088f);
    EXPECT_FLOAT_EQ(p.y, -1.119f);
    // Turning of its own plus the circling angle: 31 x (-3.6 + 1.5) degrees.
    EXPECT_NEAR(AngleZ(*shadow), 360 - 31 * 2.1f, 1e-2);
}

TEST(Enemy1, StopsWhileInactiveAndRunsOneRoutineAfterReactivation) {
    World w;
    Enemy1* piece = w.Piece({0, 0, 0});
    w.Step(5);
    float angle = AngleZ(*piece);
    piece->gameObject().SetActive(false);
    w.Step(20);
    EXPECT_FLOAT_EQ(AngleZ(*piece), angle);
    EXPECT_EQ(w.engine.routines().CountFor(piece->Id()), 0u);
    piece->gameObject().SetActive(true);
    EXPECT_EQ(w.engine.routines().CountFor(piece->Id()), 1u);
    w.Step(10);
    // A second routine would double the turning rate, so the count must still be 1 after more
    // frames.
    EXPECT_EQ(w.engine.routines().CountFor(piece->Id()), 1u);
    // Ten steps give 36 degrees, and reactivation itself accounts for one further turn of 3.6.
    EXPECT_NEAR(AngleZ(*piece), angle - 36 - 3.6f, 1e-2) << "goes on from where it stopped";
}
