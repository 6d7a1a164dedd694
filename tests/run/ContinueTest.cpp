/*
 * Checks the rule that offers a continue when a run ends at or past a distance threshold, and the
 * ways out of that offer. DieAt brings a run to its end at a chosen distance; if the offer opens,
 * the state is SaveMeOpen until the player accepts or skips. A finished video leads to SaveMe,
 * where the next press resumes the same run, while a skip or a video that does not finish leads to
 * OVER. Video results come through the work queue, so a test has to step a frame after accepting.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"

namespace {

GameOptions Thresholds(std::vector<int> intervals) {
    GameOptions options;
    options.saveMeIntervals = std::move(intervals);
    return options;
}

// Runs until the finger lifts at distance; the rewarded video is ready and finishes.
void DieAt(GameFixture& g, float distance) {
    g.ads.SetReady("rewardedVideo", true);
    // A run that is already going keeps its finger; from START or SaveMe a press begins or resumes
    // it. In OVER the press has no effect, so call StartGame first.
    if (g.State() != GAMESTATE::PLAY) g.Press();
    g.ReleaseAt(distance);
}

// Accepts the continue, lets the video result arrive, presses again.
void ContinueAndPress(GameFixture& g) {
    g.saveMe->OnSaveClick();
    g.Step();
    // A failed ASSERT leaves this helper but not the calling test, which then goes on from the
    // wrong state.
    ASSERT_EQ(g.State(), GAMESTATE::SaveMe);
    g.Press();
}

// The offer counts as open when state, controller flag, panel and disabled input area agree.
bool OfferOpen(const GameFixture& g) {
    return g.State() == GAMESTATE::SaveMeOpen && g.controller->IsSaveMeScreenOpen() &&
           g.savePanel->activeSelf() && !g.inputArea->activeSelf();
}

}  // namespace

TEST(ContinueRule, ThresholdIsComparedWithTheRoundedDistance) {
    {
        GameFixture g(Thresholds({100, 300}));
        DieAt(g, 99.4f);
        EXPECT_EQ(g.State(), GAMESTATE::OVER);
        EXPECT_EQ(g.controller->_currentSaveMeIndex, 0);
    }
    {
        GameFixture g(Thresholds({100, 300}));
        // Rounds to 100, which reaches the threshold, so equality is enough; 99.4 above rounds to
        // 99 and falls short.
        DieAt(g, 99.5f);
        EXPECT_TRUE(OfferOpen(g));
        EXPECT_EQ(g.controller->_currentSaveMeIndex, 1);
        EXPECT_TRUE(g.log.Contains("SaveMe"));
    }
}

TEST(ContinueRule, OpeningTheOfferStopsTheDeathPath) {
    GameFixture g(Thresholds({100}));
    DieAt(g, 150);
    ASSERT_TRUE(OfferOpen(g));
    EXPECT_FALSE(g.deathSound->isPlaying());
    EXPECT_TRUE(g.music->isPlaying());
    EXPECT_FALSE(g.Prefs().HasKey(Constants::LAST_SCORE));
    EXPECT_TRUE(g.groups[0]->activeSelf()) << "groups are not reset";
    EXPECT_EQ(g.player->_deathCount, 0);
    EXPECT_EQ(g.ads.ShowCount("interstitial"), 0u);
    // The world stops: the state is no longer PLAY.
    engine::Vec3 before = g.groups[0]->transform().position();
    // Ten frames would move an active group in PLAY, so an unchanged position shows that the world
    // stands still.
    g.Step(10);
    EXPECT_EQ(g.groups[0]->transform().position(), before);
}

TEST(ContinueRule, AHitPastAThresholdOpensTheOfferAndEndsTheStep) {
    GameFixture g(Thresholds({100}));
    g.ads.SetReady("rewardedVideo", true);
    g.Press();
    g.Step();
    // Set before the piece is placed, so the next step meets the hit with the threshold already
    // passed.
    g.controller->m_movedDistance = 150;
    engine::GameObject* piece = g.engine.scene().CreateGameObject("Obstacle");
    piece->tag = "Enemy";
    piece->layer = GameFixture::kEnemyLayer;
    piece->transform().SetPosition({0, -5, 0});  // under the finger
    piece->AddComponent<engine::BoxCollider2D>();
    g.Step();
    EXPECT_TRUE(OfferOpen(g));
    EXPECT_FALSE(g.finger->_isPointerDown);
    // The rest of that step did not run: the run goes on from the distance of the hit.
    EXPECT_EQ(g.controller->m_movedDistance, 150);
    // The press below lands on the same point, and a piece still active there would end the run
    // again.
    piece->SetActive(false);
    ContinueAndPress(g);
    EXPECT_EQ(g.State(), GAMESTATE::PLAY);
    EXPECT_NEAR(g.controller->m_movedDistance, 150 + 10 * GameFixture::kDt, 1e-3);
}

TEST(ContinueRule, EachThresholdGivesOneOfferPerRun) {
    {  // 150, continue, then 250: over.
        GameFixture g(Thresholds({100, 300}));
        DieAt(g, 150);
        ContinueAndPress(g);
        EXPECT_EQ(g.State(), GAMESTATE::PLAY);
        // The index stands at 1 after the first offer, so the next threshold is 300 and 250 does
        // not reach it.
        DieAt(g, 250);
        EXPECT_EQ(g.State(), GAMESTATE::OVER);
        EXPECT_EQ(g.Prefs().GetFloat(Constants::LAST_SCORE), 250);
    }
    {  // 150, continue, then 350: a second offer.
        GameFixture g(Thresholds({100, 300}));
        DieAt(g, 150);
        ContinueAndPress(g);
        DieAt(g, 350);
        EXPECT_TRUE(OfferOpen(g));
        EXPECT_EQ(g.controller->_currentSaveMeIndex, 2);
    }
    {  // First death at 350 uses both thresholds: one offer only.
        GameFixture g(Thresholds({100, 300}));
        DieAt(g, 350);
        EXPECT_TRUE(OfferOpen(g));
        // The index moves past the thresholds already reached, here both 100 and 300, so 400 finds
        // none left.
        EXPECT_EQ(g.controller->_currentSaveMeIndex, 2);
        ContinueAndPress(g);
        DieAt(g, 400);
        EXPECT_EQ(g.State(), GAMESTATE::OVER);
    }
    {  // A new run offers again.
        GameFixture g(Thresholds({100}));
        DieAt(g, 150);
        g.saveMe->OnSkipClick();
        ASSERT_EQ(g.State(), GAMESTATE::OVER);
        // Starting a run sets the index back to 0, which makes the threshold 100 available again.
        g.ui->StartGame(false);
        EXPECT_EQ(g.controller->_currentSaveMeIndex, 0);
        DieAt(g, 150);
        EXPECT_TRUE(OfferOpen(g));
    }
}

TEST(ContinueRule, AContinueKeepsDistanceLevelAndScore) {
    GameFixture g(Thresholds({600}));
    g.Press();
    // One frame adds 10/60, so the step ends at about 650.07, with level 2 reached.
    g.controller->m_movedDistance = 649.9f;
    g.Step();
    ASSERT_EQ(g.controller->m_level, 2);
    float distance = g.controller->m_movedDistance;
    g.ads.SetReady("rewardedVideo", true);
    // Release and not ReleaseAt, which would overwrite the distance the run has reached.
    g.Release();
    ASSERT_TRUE(OfferOpen(g));
    ContinueAndPress(g);
    EXPECT_EQ(g.State(), GAMESTATE::PLAY);
    EXPECT_FALSE(g.finger2nd->activeSelf());
    EXPECT_FALSE(g.controller->gameJustStarted) << "Resume, not GameBegin";
    EXPECT_EQ(g.log.Count("SpawnEnemy Start"), 1);
    EXPECT_EQ(g.controller->m_level, 2);
    EXPECT_EQ(g.controller->SpeedRunDown, 2.5f);
    EXPECT_NEAR(g.controller->m_movedDistance, distance + 10 * GameFixture::kDt, 1e-3);
}

TEST(ContinueRule, SkipIsACountedDeath) {
    GameFixture g(Thresholds({100}));
    DieAt(g, 150);
    g.saveMe->OnSkipClick();
    EXPECT_EQ(g.State(), GAMESTATE::OVER);
    EXPECT_EQ(g.player->_deathCount, 1);
    EXPECT_FALSE(g.savePanel->activeSelf());
    EXPECT_FALSE(g.controller->IsSaveMeScreenOpen());
    EXPECT_EQ(g.Prefs().GetFloat(Constants::LAST_SCORE), 150);
    EXPECT_EQ(g.ads.ShowCount("interstitial"), 0u) << "not ready in this test";
}

TEST(ContinueRule, AMissingFailedOrSkippedVideoEndsTheRunUncounted) {
    struct Case {
        const char* name;
        bool ready;
        platform::ShowResult outcome;
    };
    // The first entry names Case so the compiler can deduce the list's element type for the bare
    // braces after it.
    for (Case c : {Case{"missing", false, platform::ShowResult::Finished},
                   {"failed", true, platform::ShowResult::Failed},
                   {"skipped", true, platform::ShowResult::Skipped}}) {
        GameFixture g(Thresholds({100}));
        g.ads.SetReady("interstitial", true);
        DieAt(g, 150);
        ASSERT_TRUE(OfferOpen(g));
        // DieAt marked the video ready, so readiness is set again once the offer is open.
        g.ads.SetReady("rewardedVideo", c.ready);
        g.ads.QueueOutcome("rewardedVideo", c.outcome);
        g.saveMe->OnSaveClick();
        g.Step();
        EXPECT_EQ(g.State(), GAMESTATE::OVER) << c.name;
        EXPECT_EQ(g.player->_deathCount, 0) << c.name;
        // With no video shown no result arrives, and _isSaveMe stays set.
        EXPECT_EQ(g.controller->_isSaveMe, !c.ready) << "cleared only by a result: " << c.name;
        EXPECT_EQ(g.ads.ShowCount("rewardedVideo"), c.ready ? 1u : 0u) << c.name;
        // Gives a delayed interstitial time to appear before the count is checked.
        g.StepSeconds(3);
        EXPECT_EQ(g.ads.ShowCount("interstitial"), 0u) << "straight after the offer: " << c.name;
        EXPECT_EQ(g.Prefs().GetFloat(Constants::LAST_SCORE), 150) << c.name;
    }
}

TEST(ContinueRule, AFinishedVideoGrantsTheContinueOnTheNextFrame) {
    GameFixture g(Thresholds({100}));
    DieAt(g, 150);
    g.saveMe->OnSaveClick();
    EXPECT_TRUE(g.controller->_isSaveMe);
    EXPECT_EQ(g.State(), GAMESTATE::SaveMeOpen) << "results arrive through the work queue";
    g.Step();
    EXPECT_EQ(g.State(), GAMESTATE::SaveMe);
    EXPECT_FALSE(g.controller->_isSaveMe);
    EXPECT_FALSE(g.controller->IsSaveMeScreenOpen());
    EXPECT_FALSE(g.savePanel->activeSelf());
    EXPECT_TRUE(g.finger2nd->activeSelf());
    EXPECT_TRUE(g.inputArea->activeSelf());
    EXPECT_TRUE(g.log.Contains("Saved"));
}

TEST(ContinueRule, AFailureAfterTheContinueWasGrantedChangesNothing) {
    GameFixture g(Thresholds({100}));
    DieAt(g, 150);
    g.saveMe->OnSaveClick();
    g.Step();
    ASSERT_EQ(g.State(), GAMESTATE::SaveMe);
    // Results are delivered directly here, after the continue was granted; neither may turn SaveMe
    // into OVER.
    g.adManager->AdFinished(platform::ShowResult::Failed);
    g.adManager->AdFinished(platform::ShowResult::Skipped);
    EXPECT_EQ(g.State(), GAMESTATE::SaveMe);
    EXPECT_FALSE(g.Prefs().HasKey(Constants::LAST_SCORE));
}

TEST(ContinueRule, InDevelopmentModeTheContinueNeedsNoVideo) {
    GameOptions options = Thresholds({100});
    options.developmentMode = true;
    GameFixture g(options);
    g.Press();
    g.ReleaseAt(150);
    ASSERT_TRUE(OfferOpen(g));
    g.saveMe->OnSaveClick();
    EXPECT_EQ(g.State(), GAMESTATE::SaveMe);
    EXPECT_FALSE(g.savePanel->activeSelf());
    EXPECT_EQ(g.ads.ShowCount("rewardedVideo"), 0u);
}

TEST(ContinueRule, WithoutAnAdManagerAcceptingEndsTheRun) {
    GameOptions options = Thresholds({100});
    options.withAdManager = false;
    GameFixture g(options);
    g.Press();
    g.ReleaseAt(150);
    // No Step follows: without a manager the run ends inside the click.
    g.saveMe->OnSaveClick();
    EXPECT_EQ(g.State(), GAMESTATE::OVER);
    EXPECT_EQ(g.player->_deathCount, 0);
}

TEST(ContinueRule, SpawningGoesOnAfterAContinue) {
    GameFixture g(Thresholds({100}));
    g.Press();
    g.Step();  // the first random spawn is scheduled 17.6 or 18 s ahead
    ASSERT_TRUE(g.controller->m_wait);
    DieAt(g, 150);
    g.saveMe->OnSaveClick();
    // 20 s is longer than either 17.6 or 18, so the wait runs out in SaveMe, before the resuming
    // press.
    g.StepSeconds(20);  // the scheduled spawn ends while waiting to resume
    ASSERT_EQ(g.State(), GAMESTATE::SaveMe);
    g.log.Clear();
    g.Press();
    g.Step();
    bool drew = false;
    // rfind at position 0 tests for the prefix alone, so the rest of the line may vary.
    for (const std::string& line : g.log.Lines())
        drew = drew || line.rfind("SpawnEnemy spawn ", 0) == 0;
    EXPECT_TRUE(drew);
}
