#include <gtest/gtest.h>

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
    explicit ConfigFile(const char* contents) : saved_(AdManager::ConfigPath) {
        // One file per test process: CTest runs the tests of this file side by side.
        path_ = ::testing::TempDir() + test::UniqueName("ads_settings") + ".json";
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
    EXPECT_EQ(g.ads.initializeCalls, (std::vector<Init>{{"ios-42", false}, {"android-42", false}}));
    EXPECT_EQ(g.adManager->app_store_id, "ios-42");
    EXPECT_EQ(g.adManager->play_store_id, "android-42");
    EXPECT_EQ(AdManager::instance, g.adManager);
}

TEST(AdManager, TheShippedSettingsFileHasBothIdentifiers) {
    std::string saved =
        std::exchange(AdManager::ConfigPath, FF_SOURCE_DIR "/assets/settings/ads.json");
    GameFixture g;
    AdManager::ConfigPath = saved;
    EXPECT_FALSE(g.adManager->app_store_id.empty());
    EXPECT_FALSE(g.adManager->play_store_id.empty());
}

TEST(AdManager, AMissingOrBrokenSettingsFileLogsOneLineAndUsesEmptyIdentifiers) {
    for (const char* contents : {static_cast<const char*>(nullptr), "{ not json"}) {
        ConfigFile config(contents);
        GameFixture g;
        int lines = 0;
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
    EXPECT_EQ(g.ads.initializeCalls.size(), 2u);
}

TEST(AdManager, TheBannerIsTriedEveryFrameUntilReadyThenShownOnce) {
    GameFixture g;
    g.ads.SetReadyAfter("banner", 180);  // three minutes
    g.StepSeconds(179);
    EXPECT_TRUE(g.ads.bannerShows.empty());
    EXPECT_GE(g.ads.ReadyQueries("banner"), 179 * 60);
    g.StepSeconds(2);
    EXPECT_EQ(g.ads.bannerShows, std::vector<std::string>{"banner"});
    EXPECT_EQ(g.ads.bannerPositions,
              std::vector<platform::BannerPosition>{platform::BannerPosition::BottomCenter});
    EXPECT_TRUE(g.adManager->isBanneractivated);
    int queries = g.ads.ReadyQueries("banner");
    g.Step(60);
    EXPECT_EQ(g.ads.ReadyQueries("banner"), queries);
    EXPECT_EQ(g.ads.bannerShows.size(), 1u);
}

TEST(AdManager, AnInterstitialNeedsReadyShowableContent) {
    GameFixture g;
    g.Press();
    g.Release();
    EXPECT_EQ(g.ads.ShowCount("interstitial"), 0u) << "not ready";
    g.ads.SetReady("interstitial", true);
    g.ads.SetShowable("interstitial", false);
    g.ui->StartGame(false);
    g.Press();
    g.Release();
    EXPECT_EQ(g.ads.ShowCount("interstitial"), 0u) << "not showable";
    g.ads.SetShowable("interstitial", true);
    g.ui->StartGame(false);
    g.Press();
    g.Release();
    EXPECT_EQ(
        g.ads.shows,
        (std::vector<backends::ScriptedAdvertisingService::ShowCall>{{"interstitial", false}}));
}

TEST(AdManager, WithoutAServiceTheGamePlaysOn) {
    GameOptions options;
    options.withAdManager = false;
    options.saveMeIntervals = {100};
    GameFixture g(options);
    platform::ScopedServices none(platform::Services{});
    g.engine.scene().CreateGameObject("AdManager")->AddComponent<AdManager>();
    g.Step(10);
    EXPECT_FALSE(AdManager::instance->isRewardVideoAvailable());
    g.Press();
    g.ReleaseAt(150);
    ASSERT_EQ(g.State(), GAMESTATE::SaveMeOpen);
    g.saveMe->OnSaveClick();
    EXPECT_EQ(g.State(), GAMESTATE::OVER);
    EXPECT_TRUE(g.ads.initializeCalls.empty());
}

TEST(AdManager, AFinishedVideoClearsTheFlagAndGrantsTheContinue) {
    GameOptions options;
    options.saveMeIntervals = {100};
    GameFixture g(options);
    g.Press();
    g.ReleaseAt(150);
    g.controller->_isSaveMe = true;
    g.adManager->AdFinished(platform::ShowResult::Finished);
    EXPECT_FALSE(g.controller->_isSaveMe);
    EXPECT_EQ(g.State(), GAMESTATE::SaveMe);
}
