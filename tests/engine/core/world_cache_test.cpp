// Cached world placements: after any mix of changes and reads anywhere in a
// hierarchy, every world value equals the walk up the parent chain, to the bit.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/Engine.h"

namespace {

using namespace engine;

// Stricter than ==: 0.0 and -0.0 differ, and a NaN equals an identical NaN. Any padding in T would
// be compared as well.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The world values computed afresh from the local values up the chain.
struct Walk {
    static Mat4 Matrix(const Transform& t) {
        Mat4 local = Mat4::TRS(t.localPosition(), t.localRotation(), t.localScale());
        // The product is built from the root downwards. Float multiplication is not associative,
        // so grouping the factors in another way could change the last bits and fail the
        // comparison.
        return t.parent() ? Matrix(*t.parent()) * local : local;
    }
    static Vec3 Position(const Transform& t) {
        // The point goes through the parent's matrix; a root returns its local position untouched,
        // with no arithmetic that might round it.
        return t.parent() ? Matrix(*t.parent()).MultiplyPoint(t.localPosition())
                          : t.localPosition();
    }
    static Quat Rotation(const Transform& t) {
        // Normalizes once per level below the root, and leaves a root's rotation as it was set.
        // Normalizing only at the end could give other bits.
        return t.parent() ? (Rotation(*t.parent()) * t.localRotation()).Normalized()
                          : t.localRotation();
    }
    static Vec3 Scale(const Transform& t) {
        // The engine:: prefix is needed because plain Scale here means this member, which hides
        // the free function. Rotation plays no part in this value.
        return t.parent() ? engine::Scale(Scale(*t.parent()), t.localScale()) : t.localScale();
    }
};

TEST(WorldCacheTest, EveryReadMatchesTheWalkUpTheChainAfterRandomChanges) {
    Engine e;
    std::vector<Transform*> all;
    for (int i = 0; i < 12; ++i) {
        // Every fourth object is a root, so the 12 start as three chains of four: 0-3, 4-7 and
        // 8-11. Case 8 below then mixes them.
        Transform* parent = i == 0 ? nullptr : (i % 4 == 0 ? nullptr : all[size_t(i - 1)]);
        all.push_back(&e.scene().CreateGameObject("n" + std::to_string(i), parent)->transform());
    }
    // A fixed seed keeps runs alike, but the order in which a call's arguments are evaluated is up
    // to the compiler, so the sequence may differ between compilers.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(-3, 3);
    auto pick = [&] { return all[rng() % all.size()]; };
    for (int step = 0; step < 4000; ++step) {
        Transform& t = *pick();
        switch (rng() % 11) {
            case 0:
                t.SetLocalPosition({u(rng), u(rng), 0});
                break;
            case 1:
                t.SetLocalEulerAngles({0, 0, u(rng) * 60});
                break;
            case 2:
                t.SetLocalScale({u(rng), u(rng), 1});
                break;
            case 3:
                t.SetPosition({u(rng), u(rng), 0});
                break;
            case 4:
                t.SetEulerAngles({0, 0, u(rng) * 60});
                break;
            case 5:
                t.Rotate({0, 0, u(rng) * 10});
                break;
            case 6:
                t.Translate({u(rng), u(rng), 0}, rng() % 2 ? Space::Self : Space::World);
                break;
            case 7:
                t.RotateAround({u(rng), u(rng), 0}, {0, 0, 1}, u(rng) * 30);
                break;
            case 8:
                // One time in five the object becomes a root. Otherwise pick() may return t itself
                // or something below it, so the recursion in Walk ends only if SetParent lets no
                // cycle form.
                t.SetParent(rng() % 5 ? pick() : nullptr, rng() % 2);
                break;
            case 9:
                // Of all the changes, this one alone turns about x and y; the others rotate about
                // z.
                t.Rotate({u(rng), u(rng), u(rng)}, Space::World);
                break;
            default:
                break;  // reads only
        }
        // Read a few values here and there, so some caches are fresh and some stale.
        for (int r = 0; r < 3; ++r) {
            Transform& seen = *pick();
            switch (rng() % 4) {
                case 0:
                    (void)seen.position();
                    break;
                case 1:
                    (void)seen.rotation();
                    break;
                case 2:
                    (void)seen.eulerAngles();
                    break;
                default:
                    (void)seen.lossyScale();
                    break;
            }
        }
        // The full check reads every value of every object, which would freshen all the caches.
        // Doing it only every 50 steps leaves stale and fresh ones mixed in between.
        if (step % 50 != 0) continue;
        for (Transform* n : all) {
            SCOPED_TRACE("step " + std::to_string(step) + ", " + n->gameObject().name);
            ASSERT_TRUE(SameBits(n->localToWorldMatrix(), Walk::Matrix(*n)));
            ASSERT_TRUE(SameBits(n->worldToLocalMatrix(), Walk::Matrix(*n).AffineInverse()));
            ASSERT_TRUE(SameBits(n->position(), Walk::Position(*n)));
            ASSERT_TRUE(SameBits(n->rotation(), Walk::Rotation(*n)));
            ASSERT_TRUE(SameBits(n->eulerAngles(), Walk::Rotation(*n).EulerAngles()));
            ASSERT_TRUE(SameBits(n->lossyScale(), Walk::Scale(*n)));
        }
    }
}

TEST(WorldCacheTest, ChangesAboveReachValuesReadBelowAfterRepeatedMarks) {
    Engine e;
    Transform& root = e.scene().CreateGameObject("root")->transform();
    Transform& mid = e.scene().CreateGameObject("mid", &root)->transform();
    Transform& leaf = e.scene().CreateGameObject("leaf", &mid)->transform();
    Transform& other = e.scene().CreateGameObject("other")->transform();
    leaf.SetLocalPosition({1, 0, 0});
    // This first read matters: it fills the cached values that the changes below must make stale.
    EXPECT_FLOAT_EQ(leaf.position().x, 1);

    // Two changes above with no read between them: the second stops early.
    root.SetLocalPosition({2, 0, 0});
    root.SetLocalPosition({3, 0, 0});
    // The root at 3 plus the leaf's own offset of 1.
    EXPECT_FLOAT_EQ(leaf.position().x, 4);
    // A turn of the parent moves the child but leaves the parent's own position cached.
    (void)mid.position();
    mid.SetLocalEulerAngles({0, 0, 90});
    EXPECT_FLOAT_EQ(mid.position().x, 3);
    // The quarter turn takes the leaf's offset from (1, 0) to (0, 1), so it stands at (3, 1). The
    // tolerance allows for a 90 degree turn not being exact in floats.
    EXPECT_NEAR(leaf.position().y, 1, 1e-6f);
    // Reparenting, keeping the local placement, and a scale above.
    other.SetLocalPosition({10, 0, 0});
    // With its local placement kept, mid sits on other at (10, 0) and is still turned by 90
    // degrees, which puts the leaf at (10, 1). The scale of 2 that follows stretches this to (10,
    // 2).
    mid.SetParent(&other, false);
    EXPECT_NEAR(leaf.position().x, 10, 1e-6f);
    other.SetLocalScale({2, 2, 1});
    EXPECT_NEAR(leaf.position().y, 2, 1e-6f);
    EXPECT_FLOAT_EQ(leaf.lossyScale().x, 2);
}

TEST(WorldCacheTest, TurnAboutZAloneEqualsTheFullEulerProductToTheBit) {
    // The reference for Quat::Euler: the turns about y, x and z multiplied in that order, with no
    // shortcut for zero angles.
    auto full = [](Vec3 d) {
        return Quat::AngleAxis(d.y, {0, 1, 0}) * Quat::AngleAxis(d.x, {1, 0, 0}) *
               Quat::AngleAxis(d.z, {0, 0, 1});
    };
    // Adds signed zeros, whole turns and very small and very large angles, which the random range
    // of -720 to 720 would hardly hit.
    std::vector<float> angles = {0.0f, -0.0f, 90, -90, 180, -180, 360, 720, 1e-30f, -1e-30f, 1e20f};
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(-720, 720);
    for (int i = 0; i < 20000; ++i) angles.push_back(u(rng));
    for (float z : angles) ASSERT_TRUE(SameBits(Quat::Euler({0, 0, z}), full({0, 0, z}))) << z;
    // Negative zero on x or y takes the full product.
    EXPECT_TRUE(SameBits(Quat::Euler({-0.0f, 0, 30}), full({-0.0f, 0, 30})));
    EXPECT_TRUE(SameBits(Quat::Euler({0, -0.0f, -30}), full({0, -0.0f, -30})));
}

}  // namespace

// Rotate keeps the quaternion of its last turn: every turn, repeated or new, still
// gives the product with the quaternion of exactly that turn.
TEST(WorldCacheTest, RepeatedAndChangedTurnsGiveTheQuaternionOfEachTurn) {
    Engine e;
    Transform& parent = e.scene().CreateGameObject("parent")->transform();
    // A turned parent makes the world-space case depend on the parent's inverse rotation.
    parent.SetLocalEulerAngles({0, 0, 30});
    Transform& t = e.scene().CreateGameObject("piece", &parent)->transform();
    struct Turn {
        Vec3 degrees;
        Space space;
    };
    // The order matters. Equal turns in a row test reuse, and the same degrees appear in both
    // spaces. Neighbours such as -0.0f and 0 compare equal with == though their bits differ, so a
    // kept quaternion matched that way could be the wrong one.
    const std::vector<Turn> turns = {
        {{0, 0, 0}, Space::Self},     {{0, 0, 1.5f}, Space::Self},  {{0, 0, 1.5f}, Space::Self},
        {{0, 0, -1.5f}, Space::Self}, {{0, 0, -0.0f}, Space::Self}, {{0, 0, 0}, Space::Self},
        {{-0.0f, 0, 2}, Space::Self}, {{0, 0, 2}, Space::Self},     {{10, 20, 2}, Space::Self},
        {{10, 20, 2}, Space::World},  {{0, 0, 2}, Space::World},    {{0, 0, 2}, Space::Self},
    };
    for (size_t i = 0; i < turns.size(); ++i) {
        const Quat q = Quat::Euler(turns[i].degrees);
        // Must be computed before Rotate runs, since it starts from the rotation t has now. A Self
        // turn multiplies on the right of the local rotation; a World turn multiplies on the left
        // of the world rotation and is then brought back under the parent.
        const Quat expected =
            turns[i].space == Space::Self
                ? (t.localRotation() * q).Normalized()
                : (parent.rotation().Inverse() * (q * t.rotation()).Normalized()).Normalized();
        t.Rotate(turns[i].degrees, turns[i].space);
        ASSERT_TRUE(SameBits(t.localRotation(), expected)) << "turn " << i;
    }
}
