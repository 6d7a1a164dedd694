/*
 * Checks which run states may follow one another, by trying every pair of states against a list of
 * the legal ones. It then looks at what the states control: the continue panel, and a rewarded
 * video whose result comes in after the run is over. A refused change must leave the state as it
 * was and write a log line.
 */
#include <gtest/gtest.h>

#include <array>

#include "GameFixture.h"
#include "run/RunTransitions.h"

namespace {

// Used for both ends of a change, which gives 25 pairs: the 12 in kLegal and 13 that must be
// refused. A new state has to be added here to be covered.
constexpr std::array<GAMESTATE, 5> kStates{GAMESTATE::START, GAMESTATE::PLAY, GAMESTATE::OVER,
                                           GAMESTATE::SaveMeOpen, GAMESTATE::SaveMe};

// Every legal change; all other pairs are refused.
constexpr std::array<std::pair<GAMESTATE, GAMESTATE>, 12> kLegal{{
    {GAMESTATE::START, GAMESTATE::START},
    {GAMESTATE::PLAY, GAMESTATE::START},
    {GAMESTATE::OVER, GAMESTATE::START},
    {GAMESTATE::SaveMeOpen, GAMESTATE::START},
    {GAMESTATE::SaveMe, GAMESTATE::START},
    {GAMESTATE::START, GAMESTATE::PLAY},
    {GAMESTATE::PLAY, GAMESTATE::SaveMeOpen},
    {GAMESTATE::PLAY, GAMESTATE::OVER},
    {GAMESTATE::PLAY, GAMESTATE::SaveMe},
    {GAMESTATE::SaveMeOpen, GAMESTATE::SaveMe},
    {GAMESTATE::SaveMeOpen, GAMESTATE::OVER},
    {GAMESTATE::SaveMe, GAMESTATE::PLAY},
}};

bool Listed(GAMESTATE from, GAMESTATE to) {
    for (auto [a, b] : kLegal)
        if (a == from && b == to) return true;
    return false;
}

}  // namespace

TEST(RunTransitions, EveryPairIsAllowedOrRefusedWithALogLine) {
    GameFixture g;
    for (GAMESTATE from : kStates)
        for (GAMESTATE to : kStates) {
            g.SetState(from);
            ASSERT_EQ(g.State(), from);
            // Cleared once the starting state is set, so a refusal found below can only come from
            // the ChangeState call under test.
            g.log.Clear();
            bool legal = Listed(from, to);
            std::string pair =
                std::string(GameStateName(from)) + " -> " + std::string(GameStateName(to));
            // For OVER to PLAY the call returns false, the state stays OVER and the pair is
            // logged. START is the only state that may change to itself.
            EXPECT_EQ(g.controller->ChangeState(to), legal) << pair;
            EXPECT_EQ(g.State(), legal ? to : from) << pair;
            EXPECT_EQ(g.log.Contains("Run state change refused: " + pair), !legal) << pair;
        }
}

TEST(RunTransitions, TheContinuePanelIsOpenExactlyInSaveMeOpen) {
    GameFixture g;
    for (GAMESTATE state : kStates) {
        g.SetState(state);
        EXPECT_EQ(g.controller->IsSaveMeScreenOpen(), state == GAMESTATE::SaveMeOpen)
            << GameStateName(state);
    }
}

TEST(RunTransitions, AVideoResultAfterTheRunEndedDoesNotReviveIt) {
    for (platform::ShowResult late :
         {platform::ShowResult::Finished, platform::ShowResult::Failed}) {
        GameOptions options;
        // A death at 150 lies past this interval, so it opens the continue panel instead of ending
        // the run.
        options.saveMeIntervals = {100};
        GameFixture g(options);
        g.ads.SetReady("rewardedVideo", true);
        g.ads.QueueOutcome("rewardedVideo", late);
        g.Press();
        g.ReleaseAt(150);
        ASSERT_EQ(g.State(), GAMESTATE::SaveMeOpen);
        g.saveMe->OnSaveClick();      // the video starts...
        g.controller->OnSkipClick();  // ...and a skip ends the run meanwhile
        ASSERT_EQ(g.State(), GAMESTATE::OVER);
        // Counted after the skip, so an interstitial shown for the real end of the run is already
        // included.
        size_t interstitials = g.ads.ShowCount("interstitial");
        // Finished would normally continue the run and Failed would end it. Neither may act on a
        // run that is already OVER.
        g.Step();  // the video's result arrives
        EXPECT_EQ(g.State(), GAMESTATE::OVER);
        EXPECT_EQ(g.ads.ShowCount("interstitial"), interstitials) << "no second death";
        g.Press();
        EXPECT_EQ(g.State(), GAMESTATE::OVER) << "a press on the game-over screen resumes nothing";
    }
}
