#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "components/Scale.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"

namespace {

// Steps of 0.25 per frame (GrowFactor 1, dt 0.25) are exact in binary.
constexpr float kDt = 0.25f;

struct ScaleTest : ::testing::Test {
    engine::Engine engine;
    engine::GameObject* go = engine.scene().CreateGameObject("Button");
    Scale* scale = nullptr;

    void SetUp() override {
        engine.step(kDt);  // every later frame and routine sees deltaTime = kDt
        go->SetActive(false);
        scale = go->AddComponent<Scale>();
        scale->MaxSize = 1.5f;
        scale->MinSize = 0.5f;
        scale->GrowFactor = 1;
        go->SetActive(true);
    }
    float X() const { return go->transform().localScale().x; }
    std::vector<float> Frames(int n) {
        std::vector<float> xs;
        for (int i = 0; i < n; ++i) {
            engine.step(kDt);
            xs.push_back(X());
        }
        return xs;
    }
    size_t Running() { return engine.routines().CountFor(scale->Id()); }
};

TEST_F(ScaleTest, EachPhaseEndsOneStepPastItsBound) {
    go->transform().SetLocalScale({1, 5, 2});
    scale->ScaleUp();
    EXPECT_FLOAT_EQ(X(), 1.25f);  // the first step runs at once
    // 1.25 <= 1.5 and 1.5 <= 1.5 still step; 1.75 ends the phase.
    EXPECT_EQ(Frames(4), (std::vector<float>{1.5f, 1.75f, 1.75f, 1.75f}));
    EXPECT_EQ(go->transform().localScale(), (engine::Vec3{1.75f, 5.75f, 2.75f}));  // x decides
    EXPECT_EQ(Running(), 0u);

    scale->ScaleDown();
    Frames(8);
    EXPECT_FLOAT_EQ(X(), 0.25f);
}

TEST_F(ScaleTest, ThePulseCycleOvershootsBothBoundsByOneStepAndRepeats) {
    scale->IsLoop = true;
    scale->StartScale();
    std::vector<float> xs = Frames(60);
    EXPECT_EQ(*std::max_element(xs.begin(), xs.end()), 1.75f);
    EXPECT_EQ(*std::min_element(xs.begin(), xs.end()), 0.25f);
    EXPECT_GE(std::count(xs.begin(), xs.end(), 1.75f), 3);  // several cycles
    scale->IsLoop = false;  // the running cycle finishes both phases, then ends
    Frames(60);
    EXPECT_EQ(Running(), 0u);
}

TEST_F(ScaleTest, SetScaleByTimeRunsASecondCycleWhoseStepsAddUp) {
    scale->MaxSize = 100;
    scale->IsLoop = true;
    scale->StartScale();
    Frames(2);
    EXPECT_FLOAT_EQ(X(), 1.75f);       // 0.25 a frame
    scale->SetScaleByTime({9, 9, 9});  // the argument is not used
    EXPECT_FLOAT_EQ(X(), 2.0f);
    EXPECT_EQ(Frames(2), (std::vector<float>{2.5f, 3.0f}));  // both cycles step each frame
    scale->Stop();
    Frames(2);
    EXPECT_FLOAT_EQ(X(), 3.0f);
    EXPECT_EQ(Running(), 0u);
}

TEST_F(ScaleTest, WithoutLoopingTheCycleChangesNothingButStartScaleStillStops) {
    scale->ScaleUp();
    scale->StartScale();  // stops the grow phase; the cycle ends at once
    scale->SetScaleByTime({});
    Frames(4);
    EXPECT_FLOAT_EQ(X(), 1.25f);
    EXPECT_EQ(Running(), 0u);
    scale->StartAutomatic = true;
    go->SetActive(false);
    go->SetActive(true);
    Frames(4);
    EXPECT_FLOAT_EQ(X(), 1.25f);
}

TEST_F(ScaleTest, GrowFactorZeroRunsWithoutChangeUntilStopped) {
    scale->GrowFactor = 0;
    scale->ScaleUp();
    Frames(100);
    EXPECT_FLOAT_EQ(X(), 1);
    EXPECT_EQ(Running(), 1u);
    scale->Stop();
    EXPECT_EQ(Running(), 0u);
}

TEST_F(ScaleTest, ScaleUpAboveTheBoundStopsEverythingAndChangesNothing) {
    scale->IsLoop = true;
    scale->StartScale();
    go->transform().SetLocalScale({2, 2, 2});
    scale->ScaleUp();
    Frames(3);
    EXPECT_FLOAT_EQ(X(), 2);
    EXPECT_EQ(Running(), 0u);
}

TEST_F(ScaleTest, EveryEnablingStartsAFreshAutomaticCycleAndDisablingFreezesTheScale) {
    scale->IsLoop = true;
    scale->StartAutomatic = true;
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FLOAT_EQ(X(), 1.25f);
    Frames(1);
    go->SetActive(false);
    EXPECT_FLOAT_EQ(X(), 1.5f);
    EXPECT_EQ(Running(), 0u);
    go->SetActive(true);
    EXPECT_FLOAT_EQ(X(), 1.75f);             // a new cycle: its grow step runs at once
    EXPECT_EQ(Running(), 2u);                // the cycle and its grow phase
    scale->SetScale({0.75f, 0.75f, 0.75f});  // the running phase goes on from here
    Frames(1);
    EXPECT_FLOAT_EQ(X(), 1.0f);
}

}  // namespace
