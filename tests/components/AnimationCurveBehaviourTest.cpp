/*
 * Steps an engine by fixed quarter seconds and watches a component move its object along a curve
 * between Origin and Target. Starting a run fires its start event and applies the first value at
 * once; later frames advance it, and the end event comes a frame after the duration was passed.
 * Move alternates between forward and backward, and a new run silently replaces the one in
 * progress. The fixture records the events in order, so the tests can check both what was shown
 * and what was announced.
 */
#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "components/AnimationCurveBehaviour.h"
#include "engine/Engine.h"

using engine::AnimationCurve;
using engine::GameObject;
using engine::Quat;
using engine::Vec3;

namespace {

constexpr float kDt = 0.25f;  // exact in binary: journey hits the duration exactly

// The engine comes first because the objects below are created in its scene by their initialisers.
struct AnimationCurveBehaviourTest : ::testing::Test {
    engine::Engine engine;
    GameObject* holder = engine.scene().CreateGameObject("Holder");
    GameObject* go = engine.scene().CreateGameObject("Item", &holder->transform());
    AnimationCurveBehaviour* anim = nullptr;
    std::vector<std::string> events;

    void SetUp() override {
        RegisterAllTypes();
        anim = go->AddComponent<AnimationCurveBehaviour>();
        anim->AnimationCurve = AnimationCurve::Linear(0, 0, 1, 1);
        anim->Origin = {0, 0, 0};
        anim->Target = {4, 0, 0};
        Record(anim->OnMove, "Move");
        Record(anim->OnMoveDone, "MoveDone");
        Record(anim->OnRevert, "Revert");
        Record(anim->OnRevertDone, "RevertDone");
        engine.step(kDt);  // every later run sees deltaTime = kDt
    }
    void Record(engine::SceneEvent& e, std::string name) {
        // The name is captured by value, since the parameter is gone by the time the event fires.
        e.AddListener([this, name] { events.push_back(name); });
    }
    float X() const { return go->transform().position().x; }
    // Steps n frames and returns x after each.
    std::vector<float> Steps(int n) {
        std::vector<float> xs;
        for (int i = 0; i < n; ++i) {
            engine.step(kDt);
            xs.push_back(X());
        }
        return xs;
    }
};

TEST_F(AnimationCurveBehaviourTest, ForwardRunStepsAndEndsTheFrameAfterPassingTheDuration) {
    anim->StartAnimate();
    // First value at t = dt / duration, applied before StartAnimate returns.
    EXPECT_EQ(events, (std::vector<std::string>{"Move"}));
    // One quarter of the way from 0 to 4.
    EXPECT_FLOAT_EQ(X(), 1);
    // journey 0.5, 0.75, 1.0 (still <= duration, so one more step at t = 1), 1.25.
    EXPECT_EQ(Steps(4), (std::vector<float>{2, 3, 4, 4}));
    // The fourth step took journey to 1.25, past the duration, but MoveDone waits for the frame
    // after.
    EXPECT_EQ(events, (std::vector<std::string>{"Move"}));
    engine.step(kDt);
    EXPECT_EQ(events, (std::vector<std::string>{"Move", "MoveDone"}));
    Steps(3);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(AnimationCurveBehaviourTest, MoveTogglesAndStopsTheRunningRunWithoutEndEvent) {
    anim->Move();  // fresh: forward
    Steps(1);
    EXPECT_FLOAT_EQ(X(), 2);
    anim->Move();  // backward from Target at once: caught halfway, jumps near Target
    // The backward run starts afresh from Target instead of from where the object was: its first
    // quarter gives 4 - 1 = 3, so x jumps up from 2.
    EXPECT_FLOAT_EQ(X(), 3);
    Steps(6);
    EXPECT_FLOAT_EQ(X(), 0);
    // There is no MoveDone, because the forward run was cut off before its end.
    EXPECT_EQ(events, (std::vector<std::string>{"Move", "Revert", "RevertDone"}));
    anim->Move();  // the direction is kept after the run ended
    EXPECT_EQ(events.back(), "Move");
}

TEST_F(AnimationCurveBehaviourTest, StartAnimateRestartsFromOriginAndFiresOnMoveAgain) {
    anim->StartAnimate();
    Steps(2);
    anim->StartAnimate();
    EXPECT_FLOAT_EQ(X(), 1);
    Steps(6);
    // Two starts but one end: the first run was replaced after two frames and never finished.
    EXPECT_EQ(events, (std::vector<std::string>{"Move", "Move", "MoveDone"}));
}

TEST_F(AnimationCurveBehaviourTest, OwnFlagOffDoesNothingAndDeactivationStopsSilently) {
    go->SetActive(false);
    // Calls on an inactive object are dropped whole. They leave the direction alone too, which is
    // why the later Move still goes forward.
    anim->StartAnimate();
    anim->Revert();
    EXPECT_TRUE(events.empty());
    go->SetActive(true);
    anim->Move();  // still the first Move: forward
    EXPECT_EQ(events, (std::vector<std::string>{"Move"}));
    go->SetActive(false);
    go->SetActive(true);
    // Eight frames would be enough to finish the run. Staying at 1 shows that it was dropped and
    // not merely paused while the object was inactive.
    Steps(8);
    EXPECT_FLOAT_EQ(X(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"Move"}));
}

TEST_F(AnimationCurveBehaviourTest, RectPositionStopsAndSetsDirectionButStartsNothing) {
    anim->StartAnimate();
    anim->Type = AnimationCurveType::RectPosition;
    // For this type Revert still stops the current run and notes the backward direction, but it
    // fires no event and moves nothing.
    anim->Revert();
    Steps(8);
    EXPECT_FLOAT_EQ(X(), 1);  // the forward run was stopped
    EXPECT_EQ(events, (std::vector<std::string>{"Move"}));
    anim->Type = AnimationCurveType::Position;
    anim->Move();  // the direction flag says backward happened: forward now
    EXPECT_EQ(events.back(), "Move");
}

TEST_F(AnimationCurveBehaviourTest, ZeroDurationShowsTheEndValueThenEndsNextFrame) {
    anim->Duration = 0;
    anim->StartAnimate();
    // The end value is applied within StartAnimate itself, without waiting for a frame.
    EXPECT_FLOAT_EQ(X(), 4);
    EXPECT_EQ(events, (std::vector<std::string>{"Move"}));
    engine.step(kDt);
    EXPECT_EQ(events, (std::vector<std::string>{"Move", "MoveDone"}));
}

TEST_F(AnimationCurveBehaviourTest, NegativeDurationFiresBothEventsAtOnceAndAppliesNothing) {
    anim->Duration = -1;
    go->transform().SetPosition({9, 9, 0});
    anim->Revert();
    // The run is over before it starts, so both events come inside the call and the object stays
    // at 9.
    EXPECT_EQ(events, (std::vector<std::string>{"Revert", "RevertDone"}));
    EXPECT_FLOAT_EQ(X(), 9);
}

TEST_F(AnimationCurveBehaviourTest, OvershootingCurveCarriesPastTheTarget) {
    // The middle key has the value 1.5 at time 0.5, so x reaches 4 * 1.5 = 6 there before coming
    // back to 4. The factor must not be clamped to 1.
    anim->AnimationCurve = AnimationCurve{{{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}}};
    anim->StartAnimate();
    engine.step(kDt);  // t = 0.5
    EXPECT_FLOAT_EQ(X(), 6);
    Steps(4);
    EXPECT_FLOAT_EQ(X(), 4);
}

TEST_F(AnimationCurveBehaviourTest, PositionSpaceFollowsIsUseLocalSpace) {
    holder->transform().SetPosition({10, 0, 0});
    for (bool local : {false, true}) {
        anim->IsUseLocalSpace = local;
        anim->Duration = 0;
        anim->StartAnimate();
        EXPECT_FLOAT_EQ(local ? go->transform().localPosition().x : X(), 4) << local;
        // With the parent at 10, a world x of 4 is a local -6, and a local x of 4 is a world 14.
        EXPECT_FLOAT_EQ(local ? X() : go->transform().localPosition().x, local ? 14 : -6) << local;
    }
}

TEST_F(AnimationCurveBehaviourTest, RotationIsAlwaysWorldAndNlerpUnclamped) {
    holder->transform().SetEulerAngles({0, 0, 30});
    anim->Type = AnimationCurveType::Rotation;
    // Set on purpose to show that rotation ignores it.
    anim->IsUseLocalSpace = true;
    anim->Target = {0, 0, 90};
    anim->Duration = 0.5f;
    anim->StartAnimate();  // t = 0.5: halfway between 0 and 90 degrees
    EXPECT_NEAR(go->transform().eulerAngles().z, 45, 1e-3);
    Steps(3);
    EXPECT_NEAR(go->transform().eulerAngles().z, 90, 1e-3);
    // The world angle is 90 and the parent is turned by 30, which leaves 60 locally.
    EXPECT_NEAR(go->transform().localEulerAngles().z, 60, 1e-3);

    // A factor past 1 turns past the target instead of stopping at it.
    anim->AnimationCurve = AnimationCurve::Constant(0, 1, 2);
    anim->StartAnimate();
    Quat a = Quat::Euler(0, 0, 0), b = Quat::Euler(0, 0, 90);
    // The factor 2 does not give 180 degrees. The quaternion components are extended in a straight
    // line and then normalised, which ends near 147 degrees.
    Quat expected = engine::NlerpUnclamped(a, b, 2);
    EXPECT_NEAR(go->transform().eulerAngles().z, expected.EulerAngles().z, 1e-3);
    EXPECT_GT(go->transform().eulerAngles().z, 90);
}

TEST_F(AnimationCurveBehaviourTest, ScaleIsAlwaysLocal) {
    holder->transform().SetLocalScale({2, 2, 2});
    anim->Type = AnimationCurveType::Scale;
    anim->Origin = {1, 1, 1};
    anim->Target = {3, 3, 3};
    anim->Duration = 0;
    anim->StartAnimate();
    EXPECT_EQ(go->transform().localScale(), (Vec3{3, 3, 3}));
    // The parent's scale of 2 multiplies the local 3.
    EXPECT_EQ(go->transform().lossyScale(), (Vec3{6, 6, 6}));
    anim->Revert();
    // A backward run ends at Origin, and with a zero duration it shows that value at once.
    EXPECT_EQ(go->transform().localScale(), (Vec3{1, 1, 1}));
}

}  // namespace
