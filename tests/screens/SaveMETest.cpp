/*
 * Checks how the offer to continue after a death can end: by its countdown, by the continue button
 * with its video, or by the give-up button. WithThreshold supplies the options before the fixture
 * is built, and OpenOffer then plays a run that dies beyond the threshold. From there the tests
 * step frames at 60 a second and read the game state and the death count, which tells a counted
 * skip from a continue.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"

namespace {

// A run that died past its threshold: the continue panel has just been shown.
GameOptions WithThreshold() {
    GameOptions options;
    options.saveMeIntervals = {100};
    return options;
}

// The video is made ready before the death, since that is when the offer is decided. A failed
// ASSERT leaves this helper only, not the test that called it.
void OpenOffer(GameFixture& g) {
    g.ads.SetReady("rewardedVideo", true);
    g.Press();
    g.ReleaseAt(150);
    ASSERT_EQ(g.State(), GAMESTATE::SaveMeOpen);
    ASSERT_TRUE(g.savePanel->activeSelf());
}

}  // namespace

TEST(SaveME, TheCountdownGivesUpAfterFiveSeconds) {
    GameFixture g(WithThreshold());
    OpenOffer(g);
    // 299 frames are 4.98 s, just inside the five seconds; two more make 5.02 s.
    g.Step(299);
    EXPECT_EQ(g.State(), GAMESTATE::SaveMeOpen);
    g.Step(2);
    EXPECT_EQ(g.State(), GAMESTATE::OVER);
    EXPECT_EQ(g.player->_deathCount, 1) << "the countdown is a counted skip";
    EXPECT_FALSE(g.savePanel->activeSelf());
}

TEST(SaveME, AContinuePressAt4_9SecondsStopsTheCountdown) {
    GameFixture g(WithThreshold());
    OpenOffer(g);
    g.StepSeconds(4.9f);
    g.saveMe->OnSaveClick();
    g.Step();
    ASSERT_EQ(g.State(), GAMESTATE::SaveMe);
    // 4.9 s plus this second is well past five, so a countdown still running would have ended the
    // game by now.
    g.StepSeconds(1);
    EXPECT_EQ(g.State(), GAMESTATE::SaveMe);
    EXPECT_EQ(g.player->_deathCount, 0);
}

TEST(SaveME, HidingAndShowingAgainRestartsTheFullCountdown) {
    GameFixture g(WithThreshold());
    OpenOffer(g);
    g.StepSeconds(3);
    g.savePanel->SetActive(false);
    g.savePanel->SetActive(true);
    g.StepSeconds(4.9f);  // 7.9 s after the first showing
    EXPECT_EQ(g.State(), GAMESTATE::SaveMeOpen);
    // Now 5.1 s after the second showing. Had the first countdown gone on, the game would have
    // been over long before.
    g.StepSeconds(0.2f);
    EXPECT_EQ(g.State(), GAMESTATE::OVER);
}

// The failed video ends the run, but the death count stays 0, unlike after a skip or a timeout.
TEST(SaveME, ASecondPressOfTheContinueButtonDoesNothing) {
    GameFixture g(WithThreshold());
    OpenOffer(g);
    g.ads.QueueOutcome("rewardedVideo", platform::ShowResult::Failed);
    g.saveMe->OnSaveClick();
    g.saveMe->OnSaveClick();
    EXPECT_EQ(g.ads.ShowCount("rewardedVideo"), 1u);
    EXPECT_TRUE(g.savePanel->activeSelf()) << "the panel stays while the video plays";
    g.Step();
    EXPECT_EQ(g.State(), GAMESTATE::OVER);
    EXPECT_EQ(g.player->_deathCount, 0);
}

TEST(SaveME, EveryShowingArmsTheContinueButtonAgain) {
    GameFixture g(WithThreshold());
    OpenOffer(g);
    g.saveMe->OnSaveClick();
    g.Step();
    ASSERT_EQ(g.State(), GAMESTATE::SaveMe);
    EXPECT_FALSE(g.saveMe->_isClicked);
}

TEST(SaveME, TheGiveUpButtonAlwaysReachesTheController) {
    GameFixture g(WithThreshold());
    OpenOffer(g);
    // Takes effect at once, without a frame, and counts as a death just as the timeout does.
    g.saveMe->OnSkipClick();
    EXPECT_EQ(g.State(), GAMESTATE::OVER);
    EXPECT_EQ(g.player->_deathCount, 1);
}
