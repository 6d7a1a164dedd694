/*
 * Checks the scripted advertising service that other tests rely on: readiness needs initialisation
 * and follows the engine's time, and results wait for an engine step.
 */
#include <gtest/gtest.h>

#include "backends/headless/ScriptedAdvertisingService.h"

namespace {

using platform::ShowResult;

struct Service {
    engine::Engine engine;
    // Declared after the engine, which it is constructed with, so it is also destroyed first.
    backends::ScriptedAdvertisingService ads{engine};
    std::vector<ShowResult> results;

    void ShowReward() {
        auto content = ads.GetPlacementContent("rewardedVideo");
        // A failed ASSERT leaves only this helper, not the calling test.
        ASSERT_TRUE(content);
        ads.Show(*content, [this](ShowResult r) { results.push_back(r); });
    }
};

}  // namespace

TEST(ScriptedAdvertisingService, NothingIsReadyBeforeInitialize) {
    Service s;
    s.ads.SetReady("banner", true);
    EXPECT_FALSE(s.ads.IsReady("banner"));
    EXPECT_FALSE(s.ads.GetPlacementContent("banner"));
    s.ads.Initialize("game", true);
    EXPECT_TRUE(s.ads.IsInitialized());
    EXPECT_TRUE(s.ads.IsReady("banner"));
    // Both IsReady calls count, even the one made before Initialize; GetPlacementContent does not.
    EXPECT_EQ(s.ads.ReadyQueries("banner"), 2);
}

TEST(ScriptedAdvertisingService, ReadyAfterSecondsOfGameTime) {
    Service s;
    s.ads.Initialize("game", false);
    s.ads.SetReadyAfter("interstitial", 0.5);
    // 29 frames make 0.483 seconds, just short of 0.5. Two more make 0.517, so rounding at exactly
    // 30 frames cannot decide the test.
    for (int i = 0; i < 29; ++i) s.engine.step(1.0f / 60);
    EXPECT_FALSE(s.ads.IsReady("interstitial"));
    s.engine.step(1.0f / 60);
    s.engine.step(1.0f / 60);
    EXPECT_TRUE(s.ads.IsReady("interstitial"));
    s.ads.SetReady("interstitial", false);
    EXPECT_FALSE(s.ads.IsReady("interstitial"));
}

TEST(ScriptedAdvertisingService, OutcomesArriveInOrderThroughTheWorkQueue) {
    Service s;
    s.ads.Initialize("game", false);
    s.ads.SetReady("rewardedVideo", true);
    s.ads.QueueOutcome("rewardedVideo", ShowResult::Skipped);
    s.ads.QueueOutcome("rewardedVideo", ShowResult::Failed);
    s.ShowReward();
    s.ShowReward();
    // Two outcomes are queued for three shows; with the queue empty, the third result is Finished.
    s.ShowReward();
    EXPECT_TRUE(s.results.empty()) << "never inside Show";
    s.engine.step(1.0f / 60);
    EXPECT_EQ(s.results, (std::vector<ShowResult>{ShowResult::Skipped, ShowResult::Failed,
                                                  ShowResult::Finished}));
    EXPECT_EQ(s.ads.ShowCount("rewardedVideo"), 3u);
    EXPECT_TRUE(s.ads.shows.front().withHandler);
}
