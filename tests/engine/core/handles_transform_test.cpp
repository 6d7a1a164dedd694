/*
 * Covers object handles, transform arithmetic and scene copying against a real Engine. Handles are
 * tested across a step, because Destroy takes effect there and not at the call. The transform
 * tests use quarter turns and small scales, so that expected positions can be worked out by hand.
 * The copying tests fill a reflected component with each kind of reference and check which ones
 * follow the copy and which keep their old target.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneEvent.h"

using engine::Engine;
using engine::Quat;
using engine::Vec3;

namespace {

// Compares each component on its own, with slack for float rounding in rotations.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(HandleTest, RefsToDestroyedTargetsCompareEqualToNothing) {
    Engine engine;
    auto* go = engine.scene().CreateGameObject("a");
    engine::Ref<engine::GameObject> ref = go;
    engine::Ref<engine::GameObject> other = go;
    EXPECT_TRUE(ref == other);
    engine.scene().Destroy(go);
    // The object is removed during the step, and from then on its handles read as empty.
    engine.step(0.01f);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_TRUE(ref == engine::Ref<engine::GameObject>());
    // A new object reusing the slot is not the old one.
    auto* fresh = engine.scene().CreateGameObject("b");
    EXPECT_FALSE(ref);
    // The handle must not come back to life because its old slot is occupied again: it stays null
    // and does not yield the new object.
    EXPECT_NE(ref.Get(), fresh);
}

// Death tests need a process to die in: the web build has none.
#if GTEST_HAS_DEATH_TEST
TEST(HandleDeathTest, DereferencingADeadHandleStopsWithAMessageInEveryBuild) {
    // In this style the child process runs the test binary anew instead of continuing from a bare
    // fork, which matters once other threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A handle that was never set must stop with the same message as one whose target has died.
    engine::Ref<engine::GameObject> empty;
    EXPECT_DEATH((void)empty->name, "Dereferenced a handle to a destroyed or missing object");
    Engine engine;
    engine::Ref<engine::GameObject> dead = engine.scene().CreateGameObject("gone");
    engine.scene().Destroy(dead.Get());
    engine.step(0.01f);
    EXPECT_DEATH((void)dead->name, "Dereferenced a handle to a destroyed or missing object");
}
#endif

TEST(TransformTest, EulerConventionAndRoundTrip) {
    Quat q = Quat::Euler(0, 0, 90);
    ExpectNear(q * Vec3{1, 0, 0}, {0, 1, 0});  // +z turns counter-clockwise
    // Angles come back in the positive range they were given in: 270 and 300 must not return as
    // -90 and -60.
    for (Vec3 e : {Vec3{10, 20, 30}, Vec3{0, 0, 270}, Vec3{45, 0, 0}, Vec3{0, 300, 15}})
        ExpectNear(Quat::Euler(e).EulerAngles(), e, 1e-3f);
}

TEST(TransformTest, ParentingKeepsOrKeepsNotTheWorldPlacement) {
    Engine engine;
    auto& scene = engine.scene();
    auto* parent = scene.CreateGameObject("p");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetLocalRotation(Quat::Euler(0, 0, 90));
    parent->transform().SetLocalScale({2, 2, 1});
    auto* child = scene.CreateGameObject("c");
    child->transform().SetPosition({12, 0, 0});

    // Keeping the world placement means solving for the local one. The offset from the parent is
    // (2, 0, 0); turned back by 90 degrees it is (0, -2, 0), and divided by the scale of 2 it is
    // (0, -1, 0). The child's scale becomes 1 / 2 for the same reason.
    child->transform().SetParent(&parent->transform(), true);
    ExpectNear(child->transform().position(), {12, 0, 0});
    ExpectNear(child->transform().localPosition(), {0, -1, 0});
    ExpectNear(child->transform().localScale(), {0.5f, 0.5f, 1});

    auto* other = scene.CreateGameObject("o");
    other->transform().SetLocalPosition({1, 0, 0});
    // Here the local values stay and the world position moves: (1, 0, 0) scaled by 2 and turned by
    // 90 degrees is (0, 2, 0), which added to the parent's (10, 0, 0) gives (10, 2, 0).
    other->transform().SetParent(&parent->transform(), false);
    ExpectNear(other->transform().localPosition(), {1, 0, 0});
    ExpectNear(other->transform().position(), {10, 2, 0});
    EXPECT_EQ(scene.FindByPath("p/o"), other);
    EXPECT_EQ(scene.PathOf(*other), "p/o");
}

TEST(TransformTest, MovesAndTurnsAboutOwnAxesAndAboutAPoint) {
    Engine engine;
    auto& t = engine.scene().CreateGameObject("a")->transform();
    t.SetRotation(Quat::Euler(0, 0, 90));
    // Without a space argument the move follows the object's own axes, and after the quarter turn
    // its x axis points along world y.
    t.Translate({1, 0, 0});
    ExpectNear(t.position(), {0, 1, 0});
    t.Translate({1, 0, 0}, engine::Space::World);
    ExpectNear(t.position(), {1, 1, 0});
    t.Rotate({0, 0, 90});
    EXPECT_NEAR(t.eulerAngles().z, 180, 1e-3f);
    t.SetPosition({2, 0, 0});
    // The orbit turns the object as well as moving it: (2, 0, 0) goes to (0, 2, 0), and the
    // heading goes from 180 to 270 degrees.
    t.RotateAround({0, 0, 0}, {0, 0, 1}, 90);
    ExpectNear(t.position(), {0, 2, 0});
    EXPECT_NEAR(t.eulerAngles().z, 270, 1e-3f);
}

// Holds a reference in each place a copy has to look: a plain field, a component handle, a vector,
// a nested record and an event's call list.
struct Copyable : engine::Component {
    FF_COMPONENT(Copyable)
  public:
    struct Link {
        engine::Ref<engine::GameObject> object;
        static void Reflect(engine::RecordBuilder<Link>& r) { r.Field("object", &Link::object); }
    };
    float speed = 1;
    int runtimeOnly = 0;  // not registered: copies start from the default
    engine::Ref<engine::GameObject> target;
    engine::Ref<Copyable> peer;
    std::vector<engine::Ref<engine::GameObject>> list;
    Link link;
    engine::SceneEvent onHit;
    // Only fields named here are carried over by Instantiate; a new field left out would start
    // from its default in the copy.
    static void Reflect(engine::TypeBuilder<Copyable>& t) {
        t.Field("speed", &Copyable::speed)
            .Field("target", &Copyable::target)
            .Field("peer", &Copyable::peer)
            .Field("list", &Copyable::list)
            .Field("link", &Copyable::link)
            .Field("onHit", &Copyable::onHit);
    }
};

TEST(SceneTest, InstantiateCopiesChildrenComponentsAndRegisteredFields) {
    // The type has to be registered before Instantiate can copy its fields; each copying test does
    // this itself, so it can also run alone.
    engine::TypeRegistry::Instance().Register<Copyable>();
    Engine engine;
    auto& scene = engine.scene();
    auto* original = scene.CreateGameObject("tpl");
    original->tag = "Enemy";
    original->layer = 3;
    scene.CreateGameObject("kid", &original->transform())->transform().SetLocalPosition({0, 1, 0});
    auto* c = original->AddComponent<Copyable>();
    c->speed = 7;
    c->runtimeOnly = 5;
    c->target = original;

    auto* copy = scene.Instantiate(*original);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->tag, "Enemy");
    EXPECT_EQ(copy->layer, 3);
    ASSERT_EQ(copy->transform().children().size(), 1u);
    EXPECT_EQ(copy->transform().children()[0]->gameObject().name, "kid");
    auto* cc = copy->GetComponent<Copyable>();
    ASSERT_NE(cc, nullptr);
    EXPECT_EQ(cc->speed, 7);
    EXPECT_EQ(cc->runtimeOnly, 0);
    EXPECT_EQ(cc->target.Get(), copy) << "a reference to its own root follows the copy";
}

TEST(SceneTest, InstantiatePointsReferencesInsideTheTreeAtTheCopy) {
    engine::TypeRegistry::Instance().Register<Copyable>();
    Engine engine;
    auto& scene = engine.scene();
    auto* outside = scene.CreateGameObject("outside");
    auto* root = scene.CreateGameObject("pooled");
    auto* kid = scene.CreateGameObject("kid", &root->transform());
    auto* kidPart = kid->AddComponent<Copyable>();
    auto* rootPart = root->AddComponent<Copyable>();
    rootPart->target = kid;
    rootPart->peer = kidPart;
    // One entry inside the copied tree, one outside and one empty: the first is redirected, the
    // others stay, and the order and length are kept.
    rootPart->list = {kid, outside, nullptr};
    rootPart->link.object = kid;
    rootPart->onHit.calls.push_back({kid, "Copyable", "Hit", {}});
    rootPart->onHit.calls.push_back({outside, "Copyable", "Hit", {}});
    kidPart->target = outside;
    // The two components refer to each other, so neither copy order alone would have both targets
    // ready; the references can be settled only when both copies exist.
    kidPart->peer = rootPart;

    auto* copy = scene.Instantiate(*root);
    auto* copyKid = &copy->transform().children().at(0)->gameObject();
    auto* copyPart = copy->GetComponent<Copyable>();
    auto* copyKidPart = copyKid->GetComponent<Copyable>();
    EXPECT_EQ(copyPart->target.Get(), copyKid);
    EXPECT_EQ(copyPart->peer.Get(), copyKidPart);
    EXPECT_EQ(copyPart->list,
              (std::vector<engine::Ref<engine::GameObject>>{copyKid, outside, nullptr}));
    EXPECT_EQ(copyPart->link.object.Get(), copyKid);
    EXPECT_EQ(copyPart->onHit.calls.at(0).target.Get(), copyKid);
    EXPECT_EQ(copyPart->onHit.calls.at(1).target.Get(), outside);
    EXPECT_EQ(copyKidPart->target.Get(), outside) << "references out of the tree stay";
    EXPECT_EQ(copyKidPart->peer.Get(), copyPart);
    // The original is untouched.
    EXPECT_EQ(rootPart->target.Get(), kid);
    EXPECT_EQ(kidPart->peer.Get(), rootPart);
}

}  // namespace
