/*
 * Drives scenes frame by frame and compares the recorded calls with the order components may rely
 * on. Creation and activation call Awake, OnEnable and OnDisable at once, Start and Update wait
 * for a step, and a destroyed object goes within the next step. Other tests cover routines,
 * lookups, pausing, unloading, frame time and the random generator. The call list is shared by the
 * whole process, so the fixture empties it before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "TestComponents.h"
#include "engine/routines/Routine.h"

using engine::Engine;
using test::Calls;
using test::Recorder;

namespace {

struct LifecycleTest : ::testing::Test {
    Engine engine;
    void SetUp() override { Calls().clear(); }
};

TEST_F(LifecycleTest, CallsComeInLifecycleOrder) {
    auto* go = engine.scene().CreateGameObject("a");
    go->AddComponent<Recorder>("a");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    engine.step(0.016f);
    engine.step(0.016f);
    go->SetActive(false);
    go->SetActive(true);
    engine.scene().Destroy(go);
    // The object is disabled and destroyed in this step without another Update, and switching it
    // off and on before that did not repeat Awake or Start.
    engine.step(0.016f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update",
                                                 "a.Update", "a.OnDisable", "a.OnEnable",
                                                 "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    auto* parent = engine.scene().CreateGameObject("p");
    auto* child = engine.scene().CreateGameObject("c", &parent->transform());
    parent->SetActive(false);
    // A component added under an inactive parent is not woken, though its own object is switched
    // on; Awake waits until the whole chain above it is active.
    child->AddComponent<Recorder>("c");
    EXPECT_TRUE(Calls().empty());
    engine.step(0.016f);
    EXPECT_TRUE(Calls().empty());
    parent->SetActive(true);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST_F(LifecycleTest, StartAndUpdateFollowCreationOrderAndSnapshot) {
    struct Spawner : Recorder {
        using Recorder::Recorder;
        bool spawned = false;
        void Update() override {
            Recorder::Update();
            // std::exchange returns the old flag and sets it in one step, so only the first Update
            // creates an object.
            if (!std::exchange(spawned, true))
                gameObject().scene().CreateGameObject("late")->AddComponent<Recorder>("late");
        }
    };
    engine.scene().CreateGameObject("s")->AddComponent<Spawner>("s");
    engine.scene().CreateGameObject("t")->AddComponent<Recorder>("t");
    Calls().clear();
    engine.step(0.016f);
    // The object created during Update wakes at once but starts next frame.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"s.Start", "t.Start", "s.Update", "late.Awake",
                                                 "late.OnEnable", "t.Update"}));
    Calls().clear();
    engine.step(0.016f);
    // The late object is last in creation order, so its first Update comes after the two older
    // ones.
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"late.Start", "s.Update", "t.Update", "late.Update"}));
}

// Components without an Update of their own drop out of the frame's pass; the
// ones that have one keep their order through later additions and a load that
// was called off.
TEST_F(LifecycleTest, UpdatesKeepTheirOrderAroundSilentComponentsAndACancelledLoad) {
    // Inherits the empty Update, which makes it a candidate for being left out of later frames.
    struct Silent : engine::Component {};
    engine::Scene& scene = engine.scene();
    scene.CreateGameObject("quiet")->AddComponent<Silent>();
    scene.CreateGameObject("a")->AddComponent<Recorder>("a");
    scene.CreateGameObject("quiet")->AddComponent<Silent>();
    engine.step(0.016f);  // the silent ones run their empty Update once
    scene.CreateGameObject("b")->AddComponent<Recorder>("b");
    // What is created between BeginLoad and CancelLoad is thrown away, so neither the dropped
    // recorder nor the gap it leaves may disturb a, b and c.
    scene.BeginLoad();
    scene.CreateGameObject("dropped")->AddComponent<Recorder>("dropped");
    scene.CreateGameObject("quiet")->AddComponent<Silent>();
    scene.CancelLoad();
    scene.CreateGameObject("c")->AddComponent<Recorder>("c");
    // This frame still contains the Start of b and c; the list is cleared afterwards so that only
    // a settled frame is compared.
    engine.step(0.016f);
    Calls().clear();
    engine.step(0.016f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.Update", "b.Update", "c.Update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndSkipsTheRestOfTheFrame) {
    struct Killer : Recorder {
        using Recorder::Recorder;
        engine::GameObject* victim = nullptr;
        void Update() override {
            Recorder::Update();
            gameObject().scene().Destroy(victim);
        }
    };
    // The killer is created before its victim and so updates first; in the other order the victim
    // would already have had its Update.
    auto* k = engine.scene().CreateGameObject("k")->AddComponent<Killer>("k");
    auto* v = engine.scene().CreateGameObject("v");
    engine::Ref<Recorder> ref = v->AddComponent<Recorder>("v");
    k->victim = v;
    engine.step(0.016f);
    // The handle reads as empty although nobody reset it: the victim went at the end of the same
    // step.
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "v.Update"), 0);
    EXPECT_EQ(engine.scene().Find("v"), nullptr);
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndStopsRoutines) {
    struct Looper : Recorder {
        using Recorder::Recorder;
        int ticks = 0;
        engine::Routine Loop() {
            for (;;) {
                ++ticks;
                co_await engine::NextFrame();
            }
        }
        void OnEnable() override {
            Recorder::OnEnable();
            // The routine belongs to this component and runs up to its first co_await right here,
            // so ticks is 1 before a frame has passed.
            StartRoutine(Loop());
        }
    };
    auto* parent = engine.scene().CreateGameObject("p");
    auto* child = engine.scene().CreateGameObject("c", &parent->transform());
    auto* looper = child->AddComponent<Looper>("c");
    engine.step(0.016f);
    // One tick came from starting the routine and one from the step that resumed it.
    EXPECT_EQ(looper->ticks, 2);
    parent->SetActive(false);
    EXPECT_EQ(engine.routines().CountFor(looper->Id()), 0u);
    // Deactivating a parent changes only the child's effective state; its own switch stays on, so
    // it returns with the parent.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    engine.step(0.016f);
    EXPECT_EQ(looper->ticks, 2);
    parent->SetActive(true);  // OnEnable starts a fresh routine
    // The new routine ticks once at its start, and the counter lives in the component, so 2
    // becomes 3.
    EXPECT_EQ(looper->ticks, 3);
    EXPECT_EQ(engine.routines().CountFor(looper->Id()), 1u);
}

TEST_F(LifecycleTest, FindsSeeActiveObjectsOnly) {
    auto* a = engine.scene().CreateGameObject("g");
    a->tag = "Group1";
    auto* b = engine.scene().CreateGameObject("g");
    b->tag = "Group1";
    // With two matches the one created first wins; switching it off lets the second be found.
    EXPECT_EQ(engine.scene().FindWithTag("Group1"), a);
    a->SetActive(false);
    EXPECT_EQ(engine.scene().FindWithTag("Group1"), b);
    b->SetActive(false);
    EXPECT_EQ(engine.scene().FindWithTag("Group1"), nullptr);
    EXPECT_EQ(engine.scene().Find("g"), nullptr);
    auto* r = engine.scene().CreateGameObject("r")->AddComponent<Recorder>();
    EXPECT_EQ(engine.scene().FindObjectOfType<Recorder>(), r);
    r->gameObject().SetActive(false);
    EXPECT_EQ(engine.scene().FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, PauseReachesEnabledComponentsOnce) {
    engine.scene().CreateGameObject("a")->AddComponent<Recorder>("a");
    Calls().clear();
    engine.QueuePause(true);
    // A repeated pause is no change of state, so the component hears of it once.
    engine.QueuePause(true);
    engine.step(0.016f);
    engine.QueuePause(false);
    engine.step(0.016f);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "a.Pause(true)"), 1);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "a.Pause(false)"), 1);
}

TEST_F(LifecycleTest, SceneUnloadKeepsSurvivors) {
    auto* keep = engine.scene().CreateGameObject("keep");
    engine.scene().CreateGameObject("child", &keep->transform());
    // Marking the parent is enough: its child survives the unload too, which makes the two objects
    // counted below.
    engine.scene().DontDestroyOnLoad(keep);
    engine.scene().CreateGameObject("gone")->AddComponent<Recorder>("gone");
    Calls().clear();
    engine.scene().Unload();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"gone.OnDisable", "gone.OnDestroy"}));
    EXPECT_NE(engine.scene().FindByPath("keep/child"), nullptr);
    EXPECT_EQ(engine.scene().ObjectCount(), 2u);
}

TEST_F(LifecycleTest, FrameTimeIsClampedAfterALongSleep) {
    // A long gap is cut to the maximum, and a negative one counts as zero, so game time neither
    // leaps nor runs backwards.
    engine.step(120.0f);
    EXPECT_FLOAT_EQ(engine.time().deltaTime, engine::Time::kMaximumDeltaTime);
    engine.step(-1.0f);
    EXPECT_EQ(engine.time().deltaTime, 0.0f);
    engine.time().timeScale = 0.5f;
    engine.step(0.1f);
    // The scale applies to deltaTime only: 0.1 * 0.5 = 0.05, while the unscaled value stays 0.1.
    EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.05f);
    EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, 0.1f);
    // The step of zero length counts as a frame too.
    EXPECT_EQ(engine.time().frameCount, 3u);
}

TEST(RandomTest, SameSeedSameSequenceAndClosedRange) {
    engine::Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        float x = a.Range(3, 5);
        EXPECT_EQ(x, b.Range(3, 5));
        EXPECT_GE(x, 3.0f);
        // Both ends are allowed, so callers must not assume that the upper bound is never
        // returned.
        EXPECT_LE(x, 5.0f);
    }
    engine::Random c(43);
    EXPECT_NE(engine::Random(42).Range(0, 1), c.Range(0, 1));
}

}  // namespace
