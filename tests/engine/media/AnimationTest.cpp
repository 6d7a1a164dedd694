/*
 * Drives Animation and Animator through a real engine and reads the results back from transforms,
 * sprites and active flags. Most tests build a clip in code, put it on the shared object, start it
 * and step whole frames of kDt, so that expected values can be worked out from the curve. Play
 * writes the first pose at once, which is why values are checked before stepping as well as after.
 * The last test needs no world: it reads clip data from JSON through a reflected field.
 */
#include <gtest/gtest.h>

#include "MediaWorld.h"
#include "engine/EngineTypes.h"
#include "engine/core/Reflection.h"
#include "engine/media/AnimationClip.h"
#include "engine/media/SpriteRenderer.h"
#include "engine/scene/CurveCodec.h"

namespace engine {
namespace {

// dt is a power of two so times add up exactly.
constexpr float kDt = 0.25f;

// The empty binding path targets the object that holds the clip, and the curve runs for one
// second. With the default range a frame of 0.25 s is worth 2.5 units.
AnimationClip SlideX(std::string name, WrapMode wrap, float from = 0, float to = 10) {
    return {std::move(name),
            1,
            wrap,
            {{"", AnimatedProperty::PositionX, AnimationCurve::Linear(0, from, 1, to)}}};
}

class AnimationTest : public MediaWorld {
  protected:
    // Initialised after the MediaWorld constructor has run, so the engine and its scene exist when
    // Create uses them.
    GameObject* go = Create("face");
    float X() const { return go->transform().localPosition().x; }
};

struct WrapCase {
    WrapMode mode;
    // x after 2, 5, 7 and 10 frames (0.5, 1.25, 1.75 and 2.5 s).
    float x[4];
    // ClampForever shows the same x values as Once; this flag is what tells the two apart.
    bool playingAtEnd;
};

TEST_F(AnimationTest, WrapModesOverTime) {
    // The curve is x = 10 * t over one second. At 1.25 s Loop has wrapped to 0.25 and gives 2.5,
    // while PingPong is on its way back at 0.75 and gives 7.5. At 1.75 s the two swap, and at 2.5
    // s both are at 0.5.
    const WrapCase cases[] = {
        {WrapMode::Once, {5, 10, 10, 10}, false},
        {WrapMode::Loop, {5, 2.5f, 7.5f, 5}, true},
        {WrapMode::PingPong, {5, 7.5f, 2.5f, 5}, true},
        {WrapMode::ClampForever, {5, 10, 10, 10}, true},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // A new component per case. The old one is destroyed at the end of the loop body, so two
        // of them don't write the same x.
        auto* anim = go->AddComponent<Animation>();
        anim->clips = {SlideX("slide", c.mode)};
        // The curve can't produce -1, so the 0 read after Play must come from the clip.
        go->transform().SetLocalPosition({-1, 0, 0});
        ASSERT_TRUE(anim->Play("slide"));
        EXPECT_FLOAT_EQ(X(), 0);  // the first values apply at once
        const int frames[] = {2, 3, 2, 3};
        for (int i = 0; i < 4; ++i) {
            Step(frames[i], kDt);
            EXPECT_FLOAT_EQ(X(), c.x[i]) << "check " << i;
        }
        EXPECT_EQ(anim->IsPlaying("slide"), c.playingAtEnd);
        EXPECT_EQ(anim->isPlaying(), c.playingAtEnd);
        engine.scene().Destroy(anim);
        Step(1, kDt);
    }
}

TEST_F(AnimationTest, OnceStopsAtTheEndAndLeavesTheLastValue) {
    auto* anim = go->AddComponent<Animation>();
    anim->clips = {SlideX("slide", WrapMode::Once)};
    anim->Play("slide");
    // Three frames reach 0.75 s, still inside the clip. The fourth reaches exactly 1 s, which
    // already counts as the end.
    Step(3, kDt);
    EXPECT_TRUE(anim->IsPlaying("slide"));
    Step(1, kDt);
    EXPECT_FALSE(anim->IsPlaying("slide"));
    EXPECT_FLOAT_EQ(X(), 10);
    go->transform().SetLocalPosition({3, 0, 0});
    Step(2, kDt);
    EXPECT_FLOAT_EQ(X(), 3);  // a stopped clip writes nothing
}

TEST_F(AnimationTest, SpeedsSetBeforeWakingSurvivePlayAndScaleTheTime) {
    // Inactive while the component is added, so the speeds are set before it wakes. States() must
    // already hold an entry per clip, and neither waking nor Play may reset the speeds.
    go->SetActive(false);
    auto* anim = go->AddComponent<Animation>();
    anim->clips = {SlideX("slide", WrapMode::Loop), SlideX("other", WrapMode::Loop, 100, 200)};
    // The level tables set every state's speed, awake or not.
    ASSERT_EQ(anim->States().size(), 2u);
    for (AnimationState& s : anim->States()) s.speed = 0.5f;
    go->SetActive(true);
    ASSERT_TRUE(anim->Play("slide"));
    // Two frames at half speed advance the clip by 0.25 s, so x is 2.5. One more at speed 2 adds
    // 0.5 s, which makes 0.75 s and x 7.5.
    Step(2, kDt);
    EXPECT_FLOAT_EQ(X(), 2.5f);
    EXPECT_FLOAT_EQ(anim->GetState("slide")->time, 0.25f);
    anim->GetState("slide")->speed = 2;
    Step(1, kDt);
    EXPECT_FLOAT_EQ(X(), 7.5f);
    EXPECT_FLOAT_EQ(anim->GetState("other")->speed, 0.5f);
    // Scaled time: a paused world holds the pose.
    engine.time().timeScale = 0;
    Step(2, kDt);
    EXPECT_FLOAT_EQ(X(), 7.5f);
}

TEST_F(AnimationTest, PlayRestartsOneClipAndStopsTheOthers) {
    auto* anim = go->AddComponent<Animation>();
    // The two ranges don't overlap, so x alone tells which clip wrote last.
    anim->clips = {SlideX("a", WrapMode::Loop), SlideX("b", WrapMode::Loop, 100, 200)};
    anim->Play("a");
    Step(2, kDt);
    EXPECT_TRUE(anim->Play("b"));
    EXPECT_FALSE(anim->IsPlaying("a"));
    EXPECT_TRUE(anim->IsPlaying("b"));
    EXPECT_FLOAT_EQ(X(), 100);
    Step(1, kDt);
    EXPECT_FLOAT_EQ(X(), 125);
    // Playing the running clip again rewinds it, from 125 to 100 without a step. An unknown name
    // returns false and leaves the current clip running.
    anim->Play("b");
    EXPECT_FLOAT_EQ(X(), 100);
    EXPECT_FALSE(anim->Play("missing"));
    EXPECT_TRUE(anim->IsPlaying("b"));
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
    Step(1, kDt);
    EXPECT_FLOAT_EQ(X(), 100);
}

TEST_F(AnimationTest, DefaultClipPlaysOnEnableWhenAutomatic) {
    // The clip and the default name must be in place before activation, because activation is what
    // starts the clip.
    go->SetActive(false);
    auto* anim = go->AddComponent<Animation>();
    anim->clips = {SlideX("intro", WrapMode::Once, 4, 8)};
    anim->defaultClip = "intro";
    anim->playAutomatically = true;
    go->SetActive(true);
    EXPECT_TRUE(anim->IsPlaying("intro"));
    EXPECT_FLOAT_EQ(X(), 4);
}

TEST_F(AnimationTest, BindingsReachChildrenAndEveryProperty) {
    GameObject* eyes = Create("Eyes", {}, &go->transform());
    GameObject* left = Create("Left", {}, &eyes->transform());
    auto* sprite = left->AddComponent<SpriteRenderer>();
    auto constant = [](float v) { return AnimationCurve::Constant(0, 1, v); };
    // Paths are relative to the object with the Animation, one name per level. The last binding
    // has no target and must be skipped without disturbing the rest. The curves are constant, so
    // Play alone sets the whole pose and no frame is needed.
    AnimationClip clip{"pose",
                       1,
                       WrapMode::Once,
                       {{"Eyes/Left", AnimatedProperty::PositionX, constant(1)},
                        {"Eyes/Left", AnimatedProperty::PositionY, constant(2)},
                        {"Eyes/Left", AnimatedProperty::ColorAlpha, constant(0.25f)},
                        {"Eyes", AnimatedProperty::ScaleX, constant(3)},
                        {"Eyes", AnimatedProperty::ScaleY, constant(4)},
                        {"", AnimatedProperty::ScaleUniform, constant(0.5f)},
                        {"", AnimatedProperty::RotationZ, constant(30)},
                        {"Eyes/Missing", AnimatedProperty::PositionX, constant(9)}}};
    auto* anim = go->AddComponent<Animation>();
    anim->clips = {clip};
    anim->Play("pose");
    EXPECT_EQ(left->transform().localPosition(), (Vec3{1, 2, 0}));
    EXPECT_FLOAT_EQ(sprite->color.a, 0.25f);
    EXPECT_EQ(eyes->transform().localScale(), (Vec3{3, 4, 1}));
    EXPECT_EQ(go->transform().localScale(), (Vec3{0.5f, 0.5f, 1}));
    EXPECT_NEAR(go->transform().localEulerAngles().z, 30, 1e-3f);
}

TEST_F(AnimationTest, ActiveBindingShowsTheTargetFromHalfWay) {
    GameObject* tear = Create("Tear", {}, &go->transform());
    auto* anim = go->AddComponent<Animation>();
    // The curve value acts as a switch that is on from 0.5 upwards: 0.25 is off, exactly 0.5 is
    // on, and the wrap at 1 s returns to 0, which is off. The Animation sits on the parent, so
    // hiding the target doesn't halt the clip.
    anim->clips = {{"cry",
                    1,
                    WrapMode::Loop,
                    {{"Tear", AnimatedProperty::Active, AnimationCurve::Linear(0, 0, 1, 1)}}}};
    anim->Play("cry");
    EXPECT_FALSE(tear->activeSelf());
    const bool expected[] = {false, true, true, false};  // at 0.25, 0.5, 0.75 and 1 (wrapped)
    for (bool active : expected) {
        Step(1, kDt);
        EXPECT_EQ(tear->activeSelf(), active) << engine.time().time;
    }
}

TEST_F(AnimationTest, AnimatorPlaysNamedStatesAtTheirSpeed) {
    go->SetActive(false);
    auto* animator = go->AddComponent<Animator>();
    // States are chosen by their own name, not by the clip's. At speed 2 a frame covers 0.5 s of
    // the clip, hence x 5, and two more frames run past the end.
    animator->states = {{"SlideIn", SlideX("in", WrapMode::Once, 0, 10), 2},
                        {"SlideOut", SlideX("out", WrapMode::Once, 10, 0), 1}};
    animator->defaultState = "SlideIn";
    go->SetActive(true);
    EXPECT_EQ(animator->CurrentState(), "SlideIn");
    Step(1, kDt);
    EXPECT_FLOAT_EQ(X(), 5);
    Step(2, kDt);
    EXPECT_FLOAT_EQ(X(), 10);  // held at the end
    animator->Play("SlideOut");
    EXPECT_EQ(animator->CurrentState(), "SlideOut");
    Step(1, kDt);
    EXPECT_FLOAT_EQ(X(), 7.5f);
    animator->Play("Nowhere");
    EXPECT_EQ(animator->CurrentState(), "SlideOut");
}

TEST(AnimationRecordsTest, ClipsAndStatesReadFromSceneJson) {
    engine::RegisterEngineTypes();
    const TypeInfo* type = TypeRegistry::Instance().Find("Animator");
    ASSERT_TRUE(type);
    const FieldInfo* states = type->FindField("states");
    ASSERT_TRUE(states);
    Animator animator;
    LoadContext ctx;
    // Enums are written as numbers: wrapMode 1 reads as Loop and property 1 as PositionY. Keys are
    // pairs of time and value.
    auto json = nlohmann::json::parse(R"([{"name": "SlideIn", "speed": 2, "clip": {
        "name": "in", "length": 0.5, "wrapMode": 1,
        "bindings": [{"path": "Panel", "property": 1, "curve": {"keys": [[0, 0], [0.5, 3]]}}]}}])");
    ASSERT_EQ(states->Read(animator, json, ctx), "");
    ASSERT_EQ(animator.states.size(), 1u);
    const Animator::State& s = animator.states[0];
    EXPECT_EQ(s.name, "SlideIn");
    EXPECT_FLOAT_EQ(s.speed, 2);
    EXPECT_EQ(s.clip.wrapMode, WrapMode::Loop);
    ASSERT_EQ(s.clip.bindings.size(), 1u);
    EXPECT_EQ(s.clip.bindings[0].property, AnimatedProperty::PositionY);
    EXPECT_FLOAT_EQ(s.clip.bindings[0].curve.Evaluate(0.5f), 3);
    // Read returns an error text, empty on success. The text gives the way down to the fault by
    // list index and field name.
    auto bad = nlohmann::json::parse(R"([{"clip": {"bindings": [{"colour": 1}]}}])");
    EXPECT_EQ(states->Read(animator, bad, ctx),
              "[0]: clip: bindings: [0]: unknown field \"colour\"");
}

}  // namespace
}  // namespace engine
