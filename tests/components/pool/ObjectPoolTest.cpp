/*
 * Checks how pooled copies are made from a template object, handed out, returned and replaced. A
 * template's GetPooledInstance takes a copy from its pool or makes a new one, and ReturnToPool
 * puts the copy back on the pool's list. Each copy refers to its pool through Pool, which the
 * tests use to reach the list and its count. Destroyed objects go away only with a step of the
 * engine, so tests that destroy something step before they look at the result.
 */
#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "components/ComponentExtensions.h"
#include "components/ObjectPool.h"
#include "components/PooledObject.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"

namespace {

constexpr float kDt = 1.0f / 60;

struct Bullet : PooledObject {
    FF_COMPONENT(Bullet)
  public:
    // Set to 7 on the template, so a copy that holds 7 took its fields from there and not from the
    // default.
    int power = 0;
    static void Reflect(engine::TypeBuilder<Bullet>& t) { t.Field("power", &Bullet::power); }
};

struct ObjectPoolTest : ::testing::Test {
    engine::Engine engine;
    engine::GameObject* prefabObject = nullptr;
    Bullet* prefab = nullptr;

    void SetUp() override {
        RegisterAllTypes();
        engine::TypeRegistry::Instance().Register<Bullet>();
        prefab = MakePrefab("Bullet", true);
        prefabObject = &prefab->gameObject();
    }
    Bullet* MakePrefab(const char* name, bool active) {
        engine::GameObject* go = engine.scene().CreateGameObject(name);
        // Set before the component is added, so an inactive template's Bullet is added without
        // being woken.
        go->SetActive(active);
        go->transform().SetLocalPosition({3, 4, 0});
        auto* b = go->AddComponent<Bullet>();
        b->power = 7;
        return b;
    }
    // Pool objects named "<name> Pool" (active or not).
    int PoolObjects(const std::string& name) {
        int n = 0;
        // An object can be marked as destroyed while it is still listed; such pools must not
        // count.
        for (const auto& o : engine.scene().Objects())
            n += !o->IsDestroyed() && o->name == name + " Pool";
        return n;
    }
};

TEST_F(ObjectPoolTest, CopiesLiveUnderTheirPoolAndTheLastReturnedIsHandedOutFirst) {
    Bullet* a = prefab->GetPooledInstance<Bullet>();
    Bullet* b = prefab->GetPooledInstance<Bullet>();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    ObjectPool* pool = a->Pool.Get();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(b->Pool.Get(), pool);
    EXPECT_EQ(pool->gameObject().name, "Bullet Pool");
    EXPECT_TRUE(pool->gameObject().SurvivesSceneLoad());
    EXPECT_EQ(a->transform().parent(), &pool->transform());
    EXPECT_EQ(a->transform().localPosition(), (engine::Vec3{3, 4, 0}));  // the template's local
    EXPECT_EQ(a->power, 7);
    EXPECT_EQ(PoolObjects("Bullet"), 1);  // the template caches its pool

    a->ReturnToPool();
    b->ReturnToPool();
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_EQ(pool->AvailableObjectsCount(), 2);
    // The list works as a stack: a went in first and b last, so b comes out before a.
    EXPECT_EQ(prefab->GetPooledInstance<Bullet>(), b);
    EXPECT_EQ(prefab->GetPooledInstance<Bullet>(), a);
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_EQ(pool->AvailableObjectsCount(), 0);
}

TEST_F(ObjectPoolTest, ReturningACopyTwiceListsItTwice) {
    Bullet* a = prefab->GetPooledInstance<Bullet>();
    a->ReturnToPool();
    a->ReturnToPool();
    EXPECT_EQ(a->Pool->AvailableObjectsCount(), 2);
    // The pool does not look for duplicates, so two requests in a row get the same object. A
    // caller that returns a copy twice must expect it to be shared.
    EXPECT_EQ(prefab->GetPooledInstance<Bullet>(), a);
    EXPECT_EQ(prefab->GetPooledInstance<Bullet>(), a);
}

TEST_F(ObjectPoolTest, NewCopiesTakeTheTemplatesActiveStateButReplacementsAreActivated) {
    Bullet* hidden = MakePrefab("Hidden", false);
    Bullet* fresh = hidden->GetPooledInstance<Bullet>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->gameObject().activeSelf());

    // The copy in fresh is in use and does not count as available, so one more is made.
    hidden->Create(1);
    ObjectPool* pool = fresh->Pool.Get();
    ASSERT_EQ(pool->AvailableObjectsCount(), 1);
    Bullet* listed = hidden->GetPooledInstance<Bullet>();
    listed->ReturnToPool();
    // A Ref becomes false once its object is gone, which the raw pointer cannot show.
    engine::Ref<Bullet> gone = listed;
    engine.scene().Destroy(&listed->gameObject());
    engine.step(kDt);
    ASSERT_FALSE(gone);

    // The pool's only entry now refers to a destroyed object. The request drops it and makes a new
    // copy, which is switched on although the template is inactive.
    Bullet* replacement = hidden->GetPooledInstance<Bullet>();
    ASSERT_NE(replacement, nullptr);
    EXPECT_TRUE(replacement->gameObject().activeSelf());
    EXPECT_EQ(replacement->Pool.Get(), pool);
    EXPECT_EQ(pool->AvailableObjectsCount(), 0);  // the destroyed entry was dropped
}

TEST_F(ObjectPoolTest, CreateMakesOnlyTheShortfall) {
    prefab->Create(2);
    ObjectPool* pool = prefab->GetPooledInstance<Bullet>()->Pool.Get();
    // One of the two is out now; five available needs four more.
    ASSERT_EQ(pool->AvailableObjectsCount(), 1);
    prefab->Create(5);
    EXPECT_EQ(pool->AvailableObjectsCount(), 5);
    // Five available copies and the one in use, which stays a child of the pool while it is out.
    EXPECT_EQ(pool->transform().children().size(), 6u);
    // More are available than asked for, so nothing is made and nothing is removed.
    prefab->Create(3);
    EXPECT_EQ(pool->AvailableObjectsCount(), 5);
    EXPECT_EQ(pool->transform().children().size(), 6u);
    for (engine::Transform* child : pool->transform().children())
        EXPECT_EQ(child->gameObject().GetComponent<Bullet>()->Pool.Get(), pool);
}

TEST_F(ObjectPoolTest, OnlyTheSceneEditorSharesAPoolByName) {
    Bullet* twin = MakePrefab("Bullet", true);
    ObjectPool* first = prefab->GetPooledInstance<Bullet>()->Pool.Get();
    ObjectPool* second = twin->GetPooledInstance<Bullet>()->Pool.Get();
    // Equal names do not matter here: each template keeps a pool of its own.
    EXPECT_NE(first, second);
    EXPECT_EQ(PoolObjects("Bullet"), 2);

    engine::Engine editor(engine::EngineConfig{.developmentMode = true});
    engine::GameObject* go = editor.scene().CreateGameObject("Bullet");
    auto* one = go->AddComponent<Bullet>();
    auto* other = editor.scene().CreateGameObject("Bullet")->AddComponent<Bullet>();
    ObjectPool* shared = one->GetPooledInstance<Bullet>()->Pool.Get();
    // With developmentMode set, the second template gets the first one's pool, though they are
    // separate objects that only share a name.
    EXPECT_EQ(other->GetPooledInstance<Bullet>()->Pool.Get(), shared);
}

TEST_F(ObjectPoolTest, ACopyWhosePoolIsGoneIsDestroyedWhenReturned) {
    Bullet* a = prefab->GetPooledInstance<Bullet>();
    engine::GameObject* holder = engine.scene().CreateGameObject("Holder");
    holder->transform().SetPosition({10, 0, 0});
    a->transform().SetPosition({1, 1, 0});
    a->SetParent(&holder->transform());
    EXPECT_EQ(a->transform().parent(), &holder->transform());
    EXPECT_EQ(a->transform().position(), (engine::Vec3{1, 1, 0}));  // world placement kept
    // Null means back under the pool, not to the top of the scene.
    a->SetParent(nullptr);
    EXPECT_EQ(a->transform().parent(), &a->Pool->transform());
    // Moved out again so that the copy does not go with the pool when that is destroyed.
    a->SetParent(&holder->transform());

    engine.scene().Destroy(&a->Pool->gameObject());
    engine.step(kDt);
    // Taken before the return, since the copy is gone after the next step and a must not be used
    // then.
    engine::Ref<Bullet> copy = a;
    a->ReturnToPool();
    engine.step(kDt);
    EXPECT_FALSE(copy);
    // The template makes itself a new pool on its next use.
    Bullet* again = prefab->GetPooledInstance<Bullet>();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->Pool);
}

TEST(ComponentExtensionsTest, GetOrAddComponentNeverAddsASecondOne) {
    engine::Engine engine;
    engine::GameObject* go = engine.scene().CreateGameObject("Thing");
    auto* bullet = go->AddComponent<Bullet>();
    EXPECT_EQ(ComponentExtensions::GetOrAddComponent<Bullet>(*bullet), bullet);
    ObjectPool* added = ComponentExtensions::GetOrAddComponent<ObjectPool>(*bullet);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(ComponentExtensions::GetOrAddComponent<ObjectPool>(*bullet), added);
    // The Bullet and one ObjectPool; the repeated requests added nothing.
    EXPECT_EQ(go->components().size(), 2u);
}

}  // namespace
