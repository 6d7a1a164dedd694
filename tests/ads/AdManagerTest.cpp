/*
 * Plays short games on GameFixture, with a scripted advertising service in place of a real one,
 * and checks when AdManager initialises, asks for and shows ads. A test sets what the service has
 * ready, moves the game by presses, releases and stepped time, then reads the calls the service
 * recorded. Settings tests swap the static AdManager::ConfigPath before the fixture is built and
 * put it back afterwards, because that path is shared by the whole process.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>

#include "GameFixture.h"
#include "UniqueName.h"

namespace {

using Init = backends::ScriptedAdvertisingService::InitializeCall;

// Points AdManager at another settings file for the life of the object.
class ConfigFile {
  public:
    // Declare this before the GameFixture: the path is then in place when the fixture builds its
    // AdManager, and the old one returns only after the fixture is gone.
    explicit ConfigFile(const char* contents) : saved_(AdManager::ConfigPath) {
        // One file per test process: CTest runs the tests of this file side by side.
        path_ = ::testing::TempDir() + test::UniqueName("ads_settings") + ".json";
        // Null contents mean a missing file, so a leftover from an earlier run is removed.
        // Otherwise the temporary stream closes at the end of its statement, leaving the file
        // complete before it is read.
        if (contents)
            std::ofstream(path_) << contents;
        else
            std::remove(path_.c_str());
        AdManager::ConfigPath = path_;
    }
    ~ConfigFile() {
        AdManager::ConfigPath = saved_;
        std::remove(path_.c_str());
    }
    const std::string& path() const { return path_; }

  private:
    std::string saved_, path_;
};

}  // namespace

TEST(AdManager, InitialisesWithBothGameIdentifiersFromTheSettingsFile) {
    ConfigFile config(R"({"appStoreGameId": "ios-42", "playStoreGameId": "android-42"})");
    GameFixture g;
    // The App Store identifier goes first, then the Play Store one; the comparison also fails on
    // an extra call or a swapped order.
    EXPECT_EQ(g.ads.initializeCalls, (std::vector<Init>{{"ios-42", false}, {"android-42", false}}));
    EXPECT_EQ(g.adManager->app_store_id, "ios-42");
    EXPECT_EQ(g.adManager->play_store_id, "android-42");
    EXPECT_EQ(AdManager::instance, g.adManager);
}

TEST(AdManager, TheShippedSettingsFileHasBothIdentifiers) {
    std::string saved =
        std::exchange(AdManager::ConfigPath, FF_SOURCE_DIR "/assets/settings/ads.json");
    GameFixture g;
    // The identifiers were read while the fixture was built, so the shared path can go back before
    // the checks.
    AdManager::ConfigPath = saved;
    EXPECT_FALSE(g.adManager->app_store_id.empty());
    EXPECT_FALSE(g.adManager->play_store_id.empty());
}

TEST(AdManager, AMissingOrBrokenSettingsFileLogsOneLineAndUsesEmptyIdentifiers) {
    // The cast gives both list elements the type const char*; a bare nullptr would leave the list
    // without a common type to deduce.
    for (const char* contents : {static_cast<const char*>(nullptr), "{ not json"}) {
        ConfigFile config(contents);
        GameFixture g;
        int lines = 0;
        // A find result adds 1 for a line that names the settings path and 0 otherwise, so a
        // second message about the same file would fail the test.
        for (const std::string& line : g.log.Lines())
            lines += line.find(config.path()) != std::string::npos;
        EXPECT_EQ(lines, 1);
        EXPECT_EQ(g.ads.initializeCalls, (std::vector<Init>{{"", false}, {"", false}}));
    }
}

TEST(AdManager, ASecondCopyDestroysItself) {
    GameFixture g;
    engine::GameObject* copy = g.engine.scene().CreateGameObject("AdManager 2");
    copy->AddComponent<AdManager>();
    g.Step();
    EXPECT_EQ(AdManager::instance, g.adManager);
    EXPECT_EQ(g.engine.scene().Find("AdManager 2"), nullptr);
    // The two calls are those of the first AdManager; the copy must go away without initialising
    // the service again.
    EXPECT_EQ(g.ads.initializeCalls.size(), 2u);
}

TEST(AdManager, TheBannerIsTriedEveryFrameUntilReadyThenShownOnce) {
    GameFixture g;
    g.ads.SetReadyAfter("banner", 180);  // three minutes
    g.StepSeconds(179);
    EXPECT_TRUE(g.ads.bannerShows.empty());
    // At 60 frames a second, 179 seconds are 10740 frames, and the banner must have been asked for
    // at least that often.
    EXPECT_GE(g.ads.ReadyQueries("banner"), 179 * 60);
    // This brings the time to 181 seconds, past the 180 at which the banner becomes ready.
    g.StepSeconds(2);
    EXPECT_EQ(g.ads.bannerShows, std::vector<std::string>{"banner"});
    EXPECT_EQ(g.ads.bannerPositions,
              std::vector<platform::BannerPosition>{platform::BannerPosition::BottomCenter});
    EXPECT_TRUE(g.adManager->isBanneractivated);
    // Once the banner is up the asking must stop, so 60 more frames may not raise this count.
    int queries = g.ads.ReadyQueries("banner");
    g.Step(60);
    EXPECT_EQ(g.ads.ReadyQueries("banner"), queries);
    EXPECT_EQ(g.ads.bannerShows.size(), 1u);
}

TEST(AdManager, AnInterstitialNeedsReadyShowableContent) {
    GameFixture g;
    // With no interval between cards, a missing card can only come from the service's readiness or
    // showability.
    g.adManager->InterstitialInterval = 0;
    // Starts a run, ends it by letting go at once, and waits 2 seconds, longer than the 1.5 second
    // default delay of an interstitial.
    auto dieAndWait = [&g] {
        g.ui->StartGame(false);
        g.Press();
        g.Release();
        g.StepSeconds(2);
    };
    dieAndWait();
    EXPECT_EQ(g.ads.ShowCount("interstitial"), 0u) << "not ready";
    g.ads.SetReady("interstitial", true);
    g.ads.SetShowable("interstitial", false);
    dieAndWait();
    EXPECT_EQ(g.ads.ShowCount("interstitial"), 0u) << "not showable";
    g.ads.SetShowable("interstitial", true);
    dieAndWait();
    // Three deaths leave one show, the last, when the content was both ready and showable.
    EXPECT_EQ(
        g.ads.shows,
        (std::vector<backends::ScriptedAdvertisingService::ShowCall>{{"interstitial", false}}));
}

TEST(AdManager, WithoutAServiceTheGamePlaysOn) {
    GameOptions options;
    // The fixture's own AdManager is left out, so that the one under test can be created after the
    // services have been emptied.
    options.withAdManager = false;
    options.saveMeIntervals = {100};
    GameFixture g(options);
    platform::ScopedServices none(platform::Services{});
    g.engine.scene().CreateGameObject("AdManager")->AddComponent<AdManager>();
    g.Step(10);
    EXPECT_FALSE(AdManager::instance->isRewardVideoAvailable());
    g.Press();
    // Dying at 150, past the save-me interval of 100, is what opens the continue offer.
    g.ReleaseAt(150);
    ASSERT_EQ(g.State(), GAMESTATE::SaveMeOpen);
    // With no video to play, accepting the offer must end the run rather than leave it waiting for
    // a result.
    g.saveMe->OnSaveClick();
    EXPECT_EQ(g.State(), GAMESTATE::OVER);
    // g.ads is the fixture's scripted service; it is no longer installed when AdManager is
    // created, so it must stay untouched.
    EXPECT_TRUE(g.ads.initializeCalls.empty());
}

TEST(AdManager, AFinishedVideoClearsTheFlagAndGrantsTheContinue) {
    GameOptions options;
    options.saveMeIntervals = {100};
    GameFixture g(options);
    g.Press();
    g.ReleaseAt(150);
    // The flag is set by hand and the result delivered directly, which tests the handling of a
    // finished video without showing one.
    g.controller->_isSaveMe = true;
    g.adManager->AdFinished(platform::ShowResult::Finished);
    EXPECT_FALSE(g.controller->_isSaveMe);
    EXPECT_EQ(g.State(), GAMESTATE::SaveMe);
}

// The card waits for the death sequence and the result screen, then shows once
// per interval; a new run that began meanwhile drops it.
TEST(AdManager, TheInterstitialWaitsForTheResultScreenAndKeepsItsInterval) {
    GameFixture g;
    g.ads.SetReady("interstitial", true);
    g.adManager->InterstitialDelay = 1.5f;
    g.adManager->InterstitialInterval = 30;
    auto die = [&g] {
        g.ui->StartGame(false);
        g.Press();
        g.Release();
    };
    die();
    // The delay is 1.5 seconds: nothing may show at 1.4, and the next step, to 1.6, passes it.
    g.StepSeconds(1.4f);
    EXPECT_EQ(g.ads.ShowCount("interstitial"), 0u) << "during the death sequence";
    g.StepSeconds(0.2f);
    EXPECT_EQ(g.ads.ShowCount("interstitial"), 1u) << "after the result screen";

    g.StepSeconds(5);
    // This death comes about 5 seconds after the first card, so its own card falls well inside the
    // 30 second interval.
    die();
    g.StepSeconds(2);
    EXPECT_EQ(g.ads.ShowCount("interstitial"), 1u) << "within the interval";
    EXPECT_TRUE(g.log.Contains("Interstitial skipped: shown too recently"));

    g.StepSeconds(30);
    die();
    g.StepSeconds(1);
    // The card is due 1.5 seconds after the death; the new run starts at 1 second, so the card
    // must be gone when its time comes.
    g.ui->StartGame(false);  // the player is quicker than the card
    g.StepSeconds(1);
    EXPECT_EQ(g.ads.ShowCount("interstitial"), 1u) << "a new run has begun";

    // Ends the run begun above. The card that was dropped must not have restarted the interval, or
    // this one would be refused too.
    g.Press();
    g.Release();
    g.StepSeconds(2);
    EXPECT_EQ(g.ads.ShowCount("interstitial"), 2u) << "interval over";
}

TEST(AdManager, NoInterstitialStraightAfterAContinueOfferButAfterALaterDeath) {
    GameOptions options;
    options.saveMeIntervals = {100};
    GameFixture g(options);
    g.ads.SetReady("interstitial", true);
    g.ads.SetReady("rewardedVideo", true);
    // The interval is taken out of play, so that only the continue offer can hold a card back.
    g.adManager->InterstitialInterval = 0;
    g.Press();
    g.ReleaseAt(150);
    ASSERT_EQ(g.State(), GAMESTATE::SaveMeOpen);
    g.saveMe->OnSaveClick();
    g.Step();  // the video was watched: continue granted
    ASSERT_EQ(g.State(), GAMESTATE::SaveMe);
    g.Press();
    ASSERT_EQ(g.State(), GAMESTATE::PLAY);
    // This death opens no new offer, so the usual card follows it.
    g.Release();
    g.StepSeconds(2);
    EXPECT_EQ(g.ads.ShowCount("interstitial"), 1u) << "an ordinary death after the continue";

    g.ui->StartGame(false);
    g.Press();
    g.ReleaseAt(150);
    ASSERT_EQ(g.State(), GAMESTATE::SaveMeOpen);
    // Nobody answers the offer this time; 5.5 seconds outlast its countdown, and the run ends with
    // no card after it.
    g.StepSeconds(5.5f);  // the countdown gives up
    ASSERT_EQ(g.State(), GAMESTATE::OVER);
    g.StepSeconds(2);
    EXPECT_EQ(g.ads.ShowCount("interstitial"), 1u) << "straight after the offer";
}

TEST(AdManager, PacingSettingsComeFromTheSettingsFile) {
    {
        ConfigFile config(
            R"({"interstitialDelaySeconds": 2.5, "interstitialIntervalSeconds": 90})");
        GameFixture g;
        EXPECT_EQ(g.adManager->InterstitialDelay, 2.5f);
        EXPECT_EQ(g.adManager->InterstitialInterval, 90.0f);
    }
    {
        // A negative number and a string are both refused, and each setting falls back to its own
        // default: 1.5 and 60.
        ConfigFile config(
            R"({"interstitialDelaySeconds": -1, "interstitialIntervalSeconds": "x"})");
        GameFixture g;
        EXPECT_EQ(g.adManager->InterstitialDelay, 1.5f);
        EXPECT_EQ(g.adManager->InterstitialInterval, 60.0f);
        // Only the end of a log line is compared, so whatever stands before the message does not
        // matter.
        for (const char* refusal :
             {"\"interstitialDelaySeconds\" must be a number from 0 to 86400; using the default "
              "1.5",
              "\"interstitialIntervalSeconds\" must be a number from 0 to 86400; using the "
              "default 60"})
            EXPECT_TRUE(
                std::any_of(g.log.Lines().begin(), g.log.Lines().end(),
                            [&](const std::string& line) { return line.ends_with(refusal); }))
                << refusal;
    }
}

TEST(AdManager, TheBannerStripIsLeftOutOfTheGame) {
    GameFixture g;
    g.ads.bannerHeight = 120;
    // The height is set after the fixture is built, so this step has to carry it into the screen
    // insets.
    g.Step();
    EXPECT_EQ(g.engine.screenInsets().bottom, 120);
}
