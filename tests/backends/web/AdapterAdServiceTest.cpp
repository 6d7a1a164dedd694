/*
 * Drives the advertisement service with an adapter operated by hand. Requests from the service
 * land as text in the adapter's call list, and a test plays the page's part by calling the
 * listener that the service registered. Results of a show wait in the work queue, so a test sees
 * them only after RunPending. Time is a plain number which the tests move forward to reach the
 * retry.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backends/web/AdapterAdService.h"
#include "engine/core/Log.h"

namespace {

using backends::web::AdapterAdService;
using backends::web::AdKind;
using backends::web::RewardedResult;
using platform::ShowResult;

// The page's adapter as the tests drive it: every call noted, answers given by hand.
class FakeAdapter : public backends::web::AdAdapter {
  public:
    // Set by the service and null again once the service is gone. Tests call through it directly,
    // so a service must be alive at that point.
    backends::web::AdAdapterListener* listener = nullptr;
    std::vector<std::string> calls;
    int bannerHeight = 0;

    void SetListener(backends::web::AdAdapterListener* l) override { listener = l; }
    void Initialize(const std::string& gameId, bool) override { calls.push_back("init " + gameId); }
    void ShowBanner(const std::string& placementId, platform::BannerPosition position) override {
        // The placement name follows the verb, so showing the placement "banner" at the top is
        // noted as "banner banner top".
        calls.push_back("banner " + placementId +
                        (position == platform::BannerPosition::TopCenter ? " top" : " bottom"));
    }
    void HideBanner() override { calls.push_back("hide banner"); }
    int BannerHeight(int, int) override { return bannerHeight; }
    void Load(AdKind, const std::string& placementId) override {
        calls.push_back("load " + placementId);
    }
    void Show(AdKind, const std::string& placementId) override {
        calls.push_back("show " + placementId);
    }
};

// The order of the members matters: ads is built from adapter, mainThread and a clock reading now,
// so these come before it. They are also destroyed after it, which the service needs because its
// destructor still calls the adapter.
struct AdapterAdServiceTest : ::testing::Test {
    FakeAdapter adapter;
    engine::WorkQueue mainThread;
    double now = 10;
    engine::LogCapture log;
    AdapterAdService ads{adapter, mainThread, [this] { return now; }};
    std::vector<ShowResult> results;

    // Results are appended in the order they are delivered, so one vector also shows the order
    // between several shows.
    AdapterAdService::ResultHandler Record() {
        return [this](ShowResult r) { results.push_back(r); };
    }
    void ShowLoaded(const char* placement) {
        std::optional<platform::PlacementContent> content = ads.GetPlacementContent(placement);
        // A failed ASSERT leaves only this helper. Show is then skipped, but the calling test goes
        // on.
        ASSERT_TRUE(content && content->showable);
        ads.Show(*content, Record());
    }
};

TEST_F(AdapterAdServiceTest, LoadsOnceInitialisedAndIsReadyOnlyWhileLoaded) {
    EXPECT_FALSE(ads.IsReady("interstitial"));
    ads.Initialize("ios-id", false);
    ads.Initialize("android-id", false);
    // The second id still reaches the adapter, but the loads are asked for once only, after the
    // first call.
    EXPECT_EQ(adapter.calls, (std::vector<std::string>{"init ios-id", "load interstitial",
                                                       "load rewardedVideo", "init android-id"}));
    EXPECT_TRUE(ads.IsInitialized());
    // A banner counts as ready without any load, yet its content is not showable: it goes through
    // ShowBanner, not Show.
    EXPECT_TRUE(ads.IsReady("banner"));
    EXPECT_FALSE(ads.IsReady("interstitial"));
    EXPECT_FALSE(ads.GetPlacementContent("rewardedVideo"));

    adapter.listener->OnLoaded(AdKind::Interstitial, true);
    EXPECT_TRUE(ads.IsReady("interstitial"));
    EXPECT_FALSE(ads.IsReady("rewardedVideo"));
    EXPECT_FALSE(ads.IsReady("elsewhere"));
    EXPECT_FALSE(ads.GetPlacementContent("banner")->showable);
}

TEST_F(AdapterAdServiceTest, EveryRewardedResultReachesTheGameInALaterFrameAndTheNextAdLoads) {
    const std::pair<RewardedResult, ShowResult> cases[] = {
        {RewardedResult::Completed, ShowResult::Finished},
        {RewardedResult::Skipped, ShowResult::Skipped},
        {RewardedResult::Failed, ShowResult::Failed},
    };
    ads.Initialize("id", false);
    // Each round answers a load that was really requested: the first by Initialize, the later ones
    // by the end of the previous video.
    for (auto [given, expected] : cases) {
        SCOPED_TRACE(platform::ShowResultName(expected));
        results.clear();
        adapter.listener->OnLoaded(AdKind::Rewarded, true);
        ShowLoaded("rewardedVideo");
        EXPECT_EQ(adapter.calls.back(), "show rewardedVideo");
        EXPECT_FALSE(ads.IsReady("rewardedVideo")) << "not while on screen";

        adapter.listener->OnRewardedResult(given);
        EXPECT_TRUE(results.empty()) << "never inside the adapter's answer";
        // The next load goes out within the adapter's answer, before the game has even received
        // its result.
        EXPECT_EQ(adapter.calls.back(), "load rewardedVideo");
        mainThread.RunPending();
        EXPECT_EQ(results, std::vector<ShowResult>{expected});
        // A second answer for the same video is not a second result.
        adapter.listener->OnRewardedResult(given);
        mainThread.RunPending();
        EXPECT_EQ(results.size(), 1u);
    }
}

TEST_F(AdapterAdServiceTest, AClosedInterstitialFinishesAndWhatCannotShowFails) {
    ads.Initialize("id", false);
    adapter.listener->OnLoaded(AdKind::Interstitial, true);
    adapter.listener->OnLoaded(AdKind::Rewarded, true);
    ShowLoaded("interstitial");
    // One advertisement at a time: the rewarded one waits its turn.
    ads.Show({"rewardedVideo", true}, Record());
    adapter.listener->OnInterstitialClosed();
    mainThread.RunPending();
    // Failed comes first because the refused rewarded show queued its result at once, while
    // Finished was queued only when the interstitial closed.
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Finished}));

    results.clear();
    // Content built by hand may claim to be showable. The service checks its own state and fails
    // the show all the same.
    ads.Show({"interstitial", true}, Record());  // the next one is still loading
    ads.Show({"banner", false}, Record());
    // Even a failure known at once waits for the queue, so a caller never gets its handler run
    // inside Show.
    EXPECT_TRUE(results.empty());
    mainThread.RunPending();
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Failed}));
}

TEST_F(AdapterAdServiceTest, AFailedLoadIsTriedAgainOnlyAfterTheRetryTime) {
    ads.Initialize("id", false);
    adapter.listener->OnLoaded(AdKind::Rewarded, false);
    EXPECT_TRUE(log.Contains("Ads: no rewardedVideo could be loaded"));
    // Drops the calls made by Initialize, so that whatever appears from here on is a retry.
    adapter.calls.clear();
    EXPECT_FALSE(ads.IsReady("rewardedVideo"));
    now += AdapterAdService::kRetrySeconds - 1;
    EXPECT_FALSE(ads.IsReady("rewardedVideo"));
    EXPECT_TRUE(adapter.calls.empty());
    now += 1;
    EXPECT_FALSE(ads.IsReady("rewardedVideo"));
    // Asking IsReady is what starts the retry, exactly kRetrySeconds after the failure. It still
    // answers false, since that load has only just gone out.
    EXPECT_EQ(adapter.calls, std::vector<std::string>{"load rewardedVideo"});
    // A load answer nobody asked for changes nothing.
    adapter.listener->OnLoaded(AdKind::Interstitial, true);
    // The first answer met the request from Initialize; this repeated one is the one nobody asked
    // for.
    adapter.listener->OnLoaded(AdKind::Interstitial, true);
    adapter.listener->OnLoaded(AdKind::Rewarded, true);
    EXPECT_TRUE(ads.IsReady("rewardedVideo"));
}

TEST(AdapterAdService, TheBannerShowsWhereAskedKeepsItsHeightAndGoesWithTheService) {
    FakeAdapter adapter;
    engine::WorkQueue mainThread;
    adapter.bannerHeight = 150;
    {
        // The inner scope ends the service while the adapter lives on, so the calls made by the
        // destructor can be checked.
        AdapterAdService ads(adapter, mainThread, [] { return 0.0; });
        EXPECT_EQ(ads.BannerHeight(1170, 2532), 150);
        ads.Initialize("id", false);
        ads.SetBannerPosition(platform::BannerPosition::TopCenter);
        ads.ShowBanner("banner");
        EXPECT_EQ(adapter.calls.back(), "banner banner top");
    }
    EXPECT_EQ(adapter.calls.back(), "hide banner");
    // A listener left in place would let a late answer from the page call into a destroyed
    // service.
    EXPECT_EQ(adapter.listener, nullptr);
}

}  // namespace
