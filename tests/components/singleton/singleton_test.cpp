/*
 * Checks that a singleton component has one lasting instance per scene. Instance returns the
 * registered component or creates an object for it, while Awake registers the first one and has
 * later ones destroy their object. That destruction takes effect with the next step, so a
 * duplicate can still be used until then.
 */
#include "components/Singleton.h"

#include <gtest/gtest.h>

namespace {

struct Probe : Singleton<Probe> {
    FF_COMPONENT(Probe)
  public:
    int setting = 0;  // stands for a scene-configured field
    int ownSteps = 0;
    void Awake() override {
        // The base call returns normally for a duplicate too, so code after it must not assume
        // that this is the instance.
        Singleton<Probe>::Awake();
        ++ownSteps;  // runs for the instance and for duplicates alike
    }
};

TEST(SingletonTest, InstanceCreatesANamedObjectWhenNoneExists) {
    engine::Engine engine;
    Probe* p = Probe::Instance();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->gameObject().name, "Probe");
    EXPECT_EQ(p->setting, 0);
    EXPECT_TRUE(p->gameObject().SurvivesSceneLoad());
    EXPECT_EQ(Probe::Instance(), p);
    // The second call to Instance found the first object and made no other.
    EXPECT_EQ(engine.scene().ObjectCount(), 1u);
}

TEST(SingletonTest, FirstCreatedWinsAndDuplicatesDestroyTheirObject) {
    engine::Engine engine;
    auto* first = engine.scene().CreateGameObject("a")->AddComponent<Probe>();
    auto* dupObject = engine.scene().CreateGameObject("b");
    engine::Ref<Probe> dup = dupObject->AddComponent<Probe>();
    EXPECT_EQ(dup->ownSteps, 1);  // the extension ran after the destroy was asked
    engine.step(0.01f);
    EXPECT_FALSE(dup);
    EXPECT_EQ(engine.scene().Find("b"), nullptr);
    EXPECT_EQ(Probe::Instance(), first);
}

TEST(SingletonTest, InactiveObjectsAreNotFoundAndDestroyedInstancesAreReplaced) {
    engine::Engine engine;
    auto* hidden = engine.scene().CreateGameObject("hidden");
    hidden->SetActive(false);
    hidden->AddComponent<Probe>();  // never woken: not registered
    Probe* p = Probe::Instance();
    EXPECT_NE(&p->gameObject(), hidden);
    engine.scene().Destroy(&p->gameObject());
    engine.step(0.01f);
    // The destroyed instance no longer counts, so a new object is created.
    Probe* again = Probe::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->gameObject().name, "Probe");
}

}  // namespace
