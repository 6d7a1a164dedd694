/*
 * Checks that a reset puts an object back to its stored placement, and that a capture reads that
 * placement from the object. The fixture gives the component stored values, most tests move the
 * group away with Disturb, and ResetToDefault must then bring it back. The two possible parents
 * have different placements, so a value applied in the wrong space ends up somewhere else. The
 * tests also fix the order of a reset: placement first, then the event, then the optional
 * deactivation.
 */
#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "components/Reset.h"
#include "engine/Engine.h"

using engine::GameObject;
using engine::Quat;
using engine::Vec3;

namespace {

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Same rotation (q and -q are one rotation).
void ExpectSameRotation(Quat a, Quat b) {
    // For unit quaternions the dot product is the cosine of half the angle between the rotations,
    // so both 1 and -1 mean the same rotation.
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-5f);
}

// The member order matters, because the initializers run from top to bottom: scene needs engine,
// the objects need scene, and group needs left as its parent.
struct ResetTest : ::testing::Test {
    engine::Engine engine;
    engine::Scene& scene = engine.scene();
    GameObject* left = scene.CreateGameObject("Left");
    GameObject* right = scene.CreateGameObject("Right");
    GameObject* group = scene.CreateGameObject("Group", &left->transform());
    Reset* reset = nullptr;
    int resets = 0;

    void SetUp() override {
        RegisterAllTypes();
        // Parents that move, turn and scale, so world and local values differ.
        left->transform().SetPosition({-3, 1, 0});
        right->transform().SetPosition({5, -2, 0});
        right->transform().SetEulerAngles({0, 0, 90});
        right->transform().SetLocalScale({2, 2, 1});
        reset = group->AddComponent<Reset>();
        reset->Position = {1, 2, 0};
        // Differs from Position, so a test can tell which of the two was applied.
        reset->LocalPosition = {0.5f, 0.25f, 0};
        reset->Rotation = Quat::Euler(0, 0, 30);
        reset->Scale = {3, 3, 1};
        reset->OnReset.AddListener([this] { ++resets; });
    }
    // Moves the group away from everything it will be reset to.
    void Disturb(GameObject* newParent) {
        group->transform().SetParent(&newParent->transform());
        group->transform().SetPosition({40, 40, 0});
        group->transform().SetEulerAngles({0, 0, 200});
        group->transform().SetLocalScale({0.1f, 0.1f, 1});
    }
};

TEST_F(ResetTest, FillsTransformAtCreation) {
    EXPECT_EQ(reset->Transform(), &group->transform());
}

TEST_F(ResetTest, WithoutParentRestoresPlacementUnderTheCurrentParent) {
    Disturb(right);
    reset->ResetToDefault();
    EXPECT_EQ(group->transform().parent(), &right->transform());
    ExpectNear(group->transform().position(), {1, 2, 0});
    // Right is turned by 90 degrees, so a world rotation of 30 is a local one of -60. Writing 30
    // as the local rotation would give 120 in the world.
    ExpectSameRotation(group->transform().rotation(), Quat::Euler(0, 0, 30));
    ExpectNear(group->transform().localScale(), {3, 3, 1});
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(group->activeSelf());
}

TEST_F(ResetTest, LocalSpaceWithParentReattachesAndAppliesLocalPosition) {
    reset->IsUseLocalSpace = true;
    reset->Parent = right;
    Disturb(left);
    reset->ResetToDefault();
    EXPECT_EQ(group->transform().parent(), &right->transform());
    // Under Right this point is (4.5, -1, 0) in the world: scaled by 2 to (1, 0.5), turned to
    // (-0.5, 1), then moved by (5, -2). Position is not used.
    ExpectNear(group->transform().localPosition(), {0.5f, 0.25f, 0});
    // Rotation stays world and scale local whatever the space says.
    ExpectSameRotation(group->transform().rotation(), Quat::Euler(0, 0, 30));
    ExpectNear(group->transform().localScale(), {3, 3, 1});
}

TEST_F(ResetTest, DisableOnResetDeactivatesAfterTheEvent) {
    reset->IsDisableOnReset = true;
    bool activeDuringEvent = false;
    Vec3 positionDuringEvent;
    // Records the state while the event runs, because afterwards the object is inactive and the
    // order could no longer be seen.
    reset->OnReset.AddListener([&] {
        activeDuringEvent = group->activeSelf();
        positionDuringEvent = group->transform().position();
    });
    Disturb(left);
    reset->ResetToDefault();
    EXPECT_TRUE(activeDuringEvent);
    ExpectNear(positionDuringEvent, {1, 2, 0});
    EXPECT_FALSE(group->activeSelf());

    // Already inactive: restored again, stays inactive, never activated.
    Disturb(left);
    reset->ResetToDefault();
    EXPECT_FALSE(group->activeSelf());
    ExpectNear(group->transform().position(), {1, 2, 0});
}

TEST_F(ResetTest, NeverActiveObjectIsRestoredAndStaysInactive) {
    GameObject* sleeper = scene.CreateGameObject("Sleeper");
    sleeper->SetActive(false);
    auto* r = sleeper->AddComponent<Reset>();
    r->Position = {7, 8, 0};
    r->Parent = right;
    EXPECT_EQ(r->Transform(), nullptr);  // no Awake yet
    // Awake has not filled the transform, so the reset must find it itself before it can place the
    // object.
    r->ResetToDefault();
    EXPECT_EQ(r->Transform(), &sleeper->transform());
    EXPECT_EQ(sleeper->transform().parent(), &right->transform());
    ExpectNear(sleeper->transform().position(), {7, 8, 0});
    EXPECT_FALSE(sleeper->activeSelf());
}

TEST_F(ResetTest, TwiceInARowGivesTheSamePlacementAndTwoEvents) {
    reset->Parent = right;
    Disturb(left);
    reset->ResetToDefault();
    // Local values show drift: if a reset built on the current placement instead of replacing it,
    // the second one would move the group again.
    Vec3 position = group->transform().localPosition();
    Quat rotation = group->transform().localRotation();
    reset->ResetToDefault();
    ExpectNear(group->transform().localPosition(), position);
    ExpectSameRotation(group->transform().localRotation(), rotation);
    ExpectNear(group->transform().localScale(), {3, 3, 1});
    EXPECT_EQ(resets, 2);
}

TEST_F(ResetTest, CaptureReadsLocalAndWorldPositionWorldRotationLocalScale) {
    group->transform().SetParent(&right->transform());
    group->transform().SetLocalPosition({1, 0, 0});
    group->transform().SetLocalEulerAngles({0, 0, 10});
    group->transform().SetLocalScale({0.5f, 0.5f, 1});
    reset->Capture();
    ExpectNear(reset->LocalPosition, {1, 0, 0});
    ExpectNear(reset->Position, {5, 0, 0});  // right turns its x axis to world y, scaled 2
    // The parent's 90 degrees plus the local 10.
    ExpectSameRotation(reset->Rotation, Quat::Euler(0, 0, 100));
    ExpectNear(reset->Scale, {0.5f, 0.5f, 1});
    // Compares vectors, so the order of the names counts too.
    EXPECT_EQ(reset->CapturedFields(),
              (std::vector<std::string>{"LocalPosition", "Position", "Rotation", "Scale"}));
}

}  // namespace
