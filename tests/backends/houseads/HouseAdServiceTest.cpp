/*
 * Drives the house ad service through loading, showing, closing and input routing on a clock that
 * the tests set by hand. The service reads the time through a callback, so assigning now moves it
 * forward without waiting. Frame draws first and then routes pointer events, returning those that
 * reach the game. Results of shown cards come through the work queue and appear in results after
 * RunPending. Most expectations sit right at a time limit, just before it and exactly on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "backends/houseads/HouseAdService.h"
#include "engine/media/SoftwareRasterizer.h"
#include "engine/media/TextureStore.h"

namespace {

using backends::houseads::HouseAdService;
using backends::houseads::HouseAdSettings;
using engine::PointerEvent;
using engine::PointerEventType;
using platform::ShowResult;

constexpr int kWidth = 540, kHeight = 960;

class HouseAds : public ::testing::Test {
  protected:
    // The lambda reads the fixture's now at each call. now and queue are declared above ads, so
    // they exist before the service is built and outlive it.
    HouseAds()
        : ads(
              queue, [this] { return now; }, Settings()) {}

    // The times in the tests follow from these values: initialised at 100, a placement is ready at
    // 102; a card shown at 102 can be closed from 104. Without a fade the reward time runs from
    // the moment of showing.
    static HouseAdSettings Settings() {
        HouseAdSettings s;
        s.loadSeconds = 2;
        s.fadeInSeconds = 0;
        s.closeDelaySeconds = 2;
        s.rewardSeconds = 5;
        return s;
    }

    // One front-end frame: draw (so hit tests know the layout), then route events.
    std::vector<PointerEvent> Frame(std::vector<PointerEvent> events = {}) {
        engine::DrawList list;
        list.Reset(kWidth, kHeight, engine::Color::Black());
        ads.Draw(list, nullptr);
        std::vector<PointerEvent> toGame;
        ads.RoutePointers(events, toGame);
        return toGame;
    }

    engine::Vec2 CloseButtonCentre() const {
        const engine::Rect& b = ads.Layout().closeButton;
        return {b.x + b.width / 2, b.y + b.height / 2};
    }

    // Clicks the card's close button with finger 7.
    void ClickClose() {
        Frame();
        engine::Vec2 c = CloseButtonCentre();
        Frame({{PointerEventType::Down, 7, c.x, c.y}});
        Frame({{PointerEventType::Up, 7, c.x, c.y}});
    }

    // Needs a loaded placement. A failed ASSERT leaves this helper but not the calling test, which
    // then goes on without a card.
    void ShowReady(const char* placement) {
        std::optional<platform::PlacementContent> content = ads.GetPlacementContent(placement);
        ASSERT_TRUE(content);
        ASSERT_TRUE(content->showable);
        ads.Show(*content, [this](ShowResult r) { results.push_back(r); });
    }

    double now = 100;
    engine::WorkQueue queue;
    HouseAdService ads;
    std::vector<ShowResult> results;
};

TEST_F(HouseAds, PlacementsBecomeReadyAfterTheLoadTimeFromInitialize) {
    for (const char* p : {"banner", "interstitial", "rewardedVideo"}) EXPECT_FALSE(ads.IsReady(p));
    now = 150;  // time before Initialize does not count
    ads.Initialize("ff-ios-0001", false);
    // A repeated call, even with another id, must not upset the loading that the first one began
    // at 150: the placements are due at 150 + 2 = 152.
    ads.Initialize("ff-android-0001", false);
    EXPECT_TRUE(ads.IsInitialized());
    now = 151.999;
    for (const char* p : {"banner", "interstitial", "rewardedVideo"}) {
        EXPECT_FALSE(ads.IsReady(p)) << p;
        EXPECT_FALSE(ads.GetPlacementContent(p)) << p;
    }
    now = 152;
    for (const char* p : {"banner", "interstitial", "rewardedVideo"})
        EXPECT_TRUE(ads.IsReady(p)) << p;
    // An unknown placement name is simply never ready.
    EXPECT_FALSE(ads.IsReady("video"));
    // The banner is never a card.
    EXPECT_FALSE(ads.GetPlacementContent("banner")->showable);
}

TEST_F(HouseAds, PausedTimeDoesNotCountTowardLoading) {
    ads.Initialize("id", false);
    // One of the two loading seconds has passed when the pause begins. The 399 paused seconds are
    // left out, so the remaining one runs from 500 to 501.
    now = 101;
    ads.SetPaused(true);
    now = 500;
    EXPECT_FALSE(ads.IsReady("interstitial"));
    ads.SetPaused(false);
    now = 500.999;
    EXPECT_FALSE(ads.IsReady("interstitial"));
    now = 501;
    EXPECT_TRUE(ads.IsReady("interstitial"));
}

TEST_F(HouseAds, InterstitialClosesOnlyOnceItsButtonHasAppeared) {
    ads.Initialize("id", false);
    now = 102;
    ShowReady("interstitial");
    EXPECT_TRUE(ads.CardShowing());
    // A placement that is on screen is used up and has to load again.
    EXPECT_FALSE(ads.IsReady("interstitial"));

    // The card opened at 102, so its button is due at 104. A full click on the spot where it will
    // appear must do nothing yet.
    now = 103.9;
    EXPECT_FALSE(ads.CloseButtonVisible());
    ClickClose();
    EXPECT_TRUE(ads.CardShowing());

    now = 104;
    EXPECT_TRUE(ads.CloseButtonVisible());
    ClickClose();
    EXPECT_FALSE(ads.CardShowing());
    // Delivered through the work queue, not inside the click.
    EXPECT_TRUE(results.empty());
    queue.RunPending();
    EXPECT_EQ(results, std::vector{ShowResult::Finished});

    // The next one loads from the close on.
    now = 105.9;
    EXPECT_FALSE(ads.IsReady("interstitial"));
    now = 106;
    EXPECT_TRUE(ads.IsReady("interstitial"));
}

TEST_F(HouseAds, ButtonNeedsPressAndReleaseOnIt) {
    ads.Initialize("id", false);
    now = 102;
    ShowReady("interstitial");
    // Long after the button's delay, so a refused click below is due to where the finger went and
    // not to the time.
    now = 110;
    engine::Vec2 c = CloseButtonCentre();
    // Pressed beside the button, released on it: no click.
    Frame({{PointerEventType::Down, 1, 20, 500}});
    Frame({{PointerEventType::Move, 1, c.x, c.y}, {PointerEventType::Up, 1, c.x, c.y}});
    EXPECT_TRUE(ads.CardShowing());
    // Pressed on it, slid off and released: no click.
    Frame({{PointerEventType::Down, 2, c.x, c.y}});
    Frame({{PointerEventType::Up, 2, 20, 500}});
    EXPECT_TRUE(ads.CardShowing());
    // A plain click at the same time does close the card, which shows that the button was working
    // all along.
    ClickClose();
    EXPECT_FALSE(ads.CardShowing());
}

TEST_F(HouseAds, RewardedVideoWatchedToTheEndFinishesClosedEarlySkips) {
    struct Case {
        double closeAfter;
        ShowResult expected;
    };
    ads.Initialize("id", false);
    // The limit is the 5 s of rewardSeconds: 4.99 skips, 5.0 finishes. The earliest close tried is
    // 2.0 s, as the button does not exist before that.
    for (Case c : {Case{2.0, ShowResult::Skipped}, Case{4.99, ShowResult::Skipped},
                   Case{5.0, ShowResult::Finished}, Case{30.0, ShowResult::Finished}}) {
        results.clear();
        // Ten seconds cover the 2 s reload that follows the close in the previous round.
        now += 10;
        ASSERT_TRUE(ads.IsReady("rewardedVideo"));
        double opened = now;
        ShowReady("rewardedVideo");
        now = opened + c.closeAfter / 2;
        // Progress is watched time over 5 s, capped at 1: a close after 2 s has 1 / 5 = 0.2 at its
        // half-way point, while 30 s would give 15 / 5 = 3.
        EXPECT_NEAR(ads.RewardProgress(), std::min(1.0, c.closeAfter / 2 / 5), 1e-6);
        now = opened + c.closeAfter;
        ClickClose();
        ASSERT_FALSE(ads.CardShowing()) << c.closeAfter;
        queue.RunPending();
        EXPECT_EQ(results, std::vector{c.expected}) << "closed after " << c.closeAfter;
    }
}

TEST_F(HouseAds, CardFadesInBeforeTheSoundGoesAndTheVideoPlaysAfterTheFade) {
    HouseAdSettings settings = Settings();
    settings.fadeInSeconds = 0.8;
    // A separate service with its own settings that shares the fixture's queue and clock.
    HouseAdService faded(
        queue, [this] { return now; }, settings);
    faded.Initialize("id", false);
    now = 102;
    faded.Show(*faded.GetPlacementContent("rewardedVideo"));

    now = 102.4;
    EXPECT_TRUE(faded.CardShowing());
    EXPECT_FALSE(faded.MutesSound());  // the death sound may finish
    EXPECT_EQ(faded.RewardProgress(), 0);
    std::vector<PointerEvent> toGame;
    // Input is kept from the game from the first moment of the fade, although the sound is not
    // muted yet.
    faded.RoutePointers(std::vector<PointerEvent>{{PointerEventType::Down, 0, 10, 10}}, toGame);
    EXPECT_TRUE(toGame.empty());
    engine::DrawList list;
    list.Reset(kWidth, kHeight, engine::Color::Black());
    faded.Draw(list, nullptr);
    ASSERT_FALSE(list.vertices.empty());
    // Reading the first vertex relies on the backdrop being drawn before the rest of the card. Its
    // alpha is about 124 here, half of the final 247.
    EXPECT_NEAR(list.vertices.front().a, 0.97 * 255 * 0.5, 2);  // the backdrop, half faded in

    now = 102.8;
    EXPECT_TRUE(faded.MutesSound());
    EXPECT_EQ(faded.RewardProgress(), 0);
    // The reward time starts when the fade ends at 102.8, so 2.5 of its 5 seconds have passed.
    now = 105.3;
    EXPECT_NEAR(faded.RewardProgress(), 0.5, 1e-6);
}

TEST_F(HouseAds, ShowThatCannotHappenReportsFailedLater) {
    EXPECT_FALSE(ads.GetPlacementContent("interstitial"));  // not initialised
    // The content is built by hand and claims to be showable, so the service has to check its own
    // state and not trust the flag.
    ads.Show({"interstitial", true}, [this](ShowResult r) { results.push_back(r); });
    EXPECT_TRUE(results.empty());
    queue.RunPending();
    EXPECT_EQ(results, std::vector{ShowResult::Failed});
    EXPECT_FALSE(ads.CardShowing());

    ads.Initialize("id", false);
    now = 102;
    ShowReady("rewardedVideo");
    // A second card while one is up, and content that is not showable.
    ads.Show({"interstitial", true}, [this](ShowResult r) { results.push_back(r); });
    ads.Show({"banner", false}, [this](ShowResult r) { results.push_back(r); });
    queue.RunPending();
    // results is not cleared in between: the first Failed is from before Initialize, the other two
    // from the calls just made. The open card has reported nothing yet.
    EXPECT_EQ(results, (std::vector{ShowResult::Failed, ShowResult::Failed, ShowResult::Failed}));
    EXPECT_EQ(ads.Card(), HouseAdService::CardKind::Rewarded);
}

TEST_F(HouseAds, PointersPassUntouchedWithoutACard) {
    std::vector<PointerEvent> in{{PointerEventType::Down, 0, 10, 20},
                                 {PointerEventType::Move, 0, 11, 21},
                                 {PointerEventType::Up, 0, 12, 22},
                                 {PointerEventType::Move, 3, 5, 5}};
    // Nothing is filtered or reordered without a card, and even a Move from finger 3, which never
    // went down, gets through.
    std::vector<PointerEvent> out = Frame(in);
    ASSERT_EQ(out.size(), in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        EXPECT_EQ(out[i].type, in[i].type);
        EXPECT_EQ(out[i].id, in[i].id);
        EXPECT_EQ(out[i].x, in[i].x);
    }
}

TEST_F(HouseAds, CardSwallowsInputAndCancelsTheFingerTheGameHeld) {
    ads.Initialize("id", false);
    now = 102;
    EXPECT_EQ(Frame({{PointerEventType::Down, 0, 100, 200}}).size(), 1u);
    // The game shows the card while finger 0 is still down (a death by a hit).
    ShowReady("interstitial");
    std::vector<PointerEvent> out =
        Frame({{PointerEventType::Move, 0, 110, 210}, {PointerEventType::Down, 1, 300, 300}});
    // The game sees a single event: a Cancel at the finger's last position known to it, 100 and
    // not 110. Without it the game would go on believing that the finger is down.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, PointerEventType::Cancel);
    EXPECT_EQ(out[0].id, 0);
    EXPECT_EQ(out[0].x, 100);
    // The game has already had its Cancel, so the real release must not follow.
    EXPECT_TRUE(Frame({{PointerEventType::Up, 0, 110, 210}}).empty());

    // Finger 1 went down on the card: its release after the close stays away from the game.
    now = 110;
    ClickClose();
    ASSERT_FALSE(ads.CardShowing());
    EXPECT_TRUE(Frame({{PointerEventType::Move, 1, 310, 310}, {PointerEventType::Up, 1, 310, 310}})
                    .empty());
    // A new press after the close reaches the game again.
    EXPECT_EQ(Frame({{PointerEventType::Down, 1, 50, 50}}).size(), 1u);
}

TEST_F(HouseAds, BannerShowsOnceLoadedAtTheBottomCentre) {
    ads.Initialize("id", false);
    ads.SetBannerPosition(platform::BannerPosition::BottomCenter);
    // Asked for before it has loaded; the request is remembered, and the banner appears at 102
    // without a second call.
    ads.ShowBanner("banner");
    EXPECT_FALSE(ads.BannerVisible());
    now = 102;
    EXPECT_TRUE(ads.BannerVisible());

    engine::DrawList list;
    list.Reset(kWidth, kHeight, engine::Color::Black());
    ads.Draw(list, nullptr);
    ASSERT_FALSE(list.vertices.empty());
    // The minimums start at the far edges and the maximums at 0, so the first vertex replaces
    // them. The list holds nothing but the banner, so the box is the banner's own.
    float minX = kWidth, maxX = 0, minY = kHeight, maxY = 0;
    for (const engine::Vertex& v : list.vertices) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    // Equal gaps on both sides mean that the left and right edges add up to the width.
    EXPECT_NEAR(minX + maxX, kWidth, 0.5);  // centred
    EXPECT_NEAR(maxY, kHeight, 0.5);        // on the bottom edge
    EXPECT_GT(minY, kHeight * 0.85f);       // a strip, not a card
    // Rounded up to whole pixels, so that space reserved from this height covers the strip
    // completely.
    EXPECT_EQ(ads.BannerHeight(kWidth, kHeight), static_cast<int>(std::ceil(kHeight - minY)));
}

TEST_F(HouseAds, APressOnTheBannerNeverReachesTheGame) {
    ads.Initialize("id", false);
    ads.ShowBanner("banner");
    now = 102;
    // Draws the banner once so that its place is known before the press is tested. No position was
    // set, so the test relies on the default one being at the bottom.
    Frame();
    const float onBanner = kHeight - 10.0f, above = kHeight * 0.5f;
    EXPECT_TRUE(Frame({{PointerEventType::Down, 0, kWidth / 2.0f, onBanner}}).empty());
    // Dragged up into the game and lifted: still the banner's finger.
    EXPECT_TRUE(Frame({{PointerEventType::Move, 0, kWidth / 2.0f, above},
                       {PointerEventType::Up, 0, kWidth / 2.0f, above}})
                    .empty());
    // Another finger pressing above the strip goes through, so it is the place of the press that
    // decides and not the banner being up.
    EXPECT_EQ(Frame({{PointerEventType::Down, 1, kWidth / 2.0f, above}}).size(), 1u);
}

TEST_F(HouseAds, DrawLeavesTheListsTextureAndClipAsItFoundThem) {
    ads.Initialize("id", false);
    now = 102;
    ShowReady("rewardedVideo");
    engine::DrawList list;
    list.Reset(kWidth, kHeight, engine::Color::Black());
    list.SetTexture(5);
    list.SetClip({1, 2, 3, 4});
    ads.Draw(list, nullptr);
    EXPECT_EQ(list.Texture(), 5u);
    EXPECT_EQ(list.Clip(), (engine::ClipRect{1, 2, 3, 4}));
    ASSERT_FALSE(list.batches.empty());
    // The card must also not inherit the caller's state: texture 5 would colour its plain shapes
    // wrongly, and the clip would cut it down to a small corner.
    EXPECT_EQ(list.batches.front().texture, engine::kWhiteTexture);
    EXPECT_FALSE(list.batches.front().clip.Enabled());
}

}  // namespace

namespace {

// Half way through its fade the card's sky panel shades smoothly down its
// side: a piece drawn over another would show as a band of doubled colour.
TEST(HouseAdFade, HalfFadedCardShowsNoDoubledBands) {
    // Captured by reference in the clock, so it is declared before the service and outlives it.
    double now = 100;
    engine::WorkQueue queue;
    HouseAdSettings settings;
    settings.loadSeconds = 0;
    settings.fadeInSeconds = 1;
    HouseAdService ads(
        queue, [&now] { return now; }, settings);
    ads.Initialize("id", false);
    ads.Show(*ads.GetPlacementContent("interstitial"));
    // Half of the 1 s fade. Here an overlap is easiest to see: one layer at alpha 0.5 covers half
    // of what lies below, two cover 1 - 0.5 × 0.5 = 0.75.
    now += 0.5;
    engine::DrawList list;
    list.Reset(kWidth, kHeight, engine::Color::Black());
    ads.Draw(list, nullptr);
    engine::TextureStore textures;
    engine::SoftwareRasterizer raster;
    // Doubled colour exists only in blended pixels, not in the vertex list, so the card is
    // actually rasterised.
    raster.Render(list, textures);

    const engine::Rect& panel = ads.Layout().panel;
    const int x = static_cast<int>(panel.x + 12);  // down the left side, clear of the clouds
    int worst = 0, worstY = 0;
    // Starts and stops 6 pixels inside the panel to leave out its edges; y + 1 is tested because
    // each pixel is compared with the one below it.
    for (int y = static_cast<int>(panel.y + 6);
         y + 1 < static_cast<int>(panel.y + panel.height - 6); ++y) {
        auto a = raster.Pixel(x, y), b = raster.Pixel(x, y + 1);
        for (size_t c = 0; c < 3; ++c) {
            int step = std::abs(int(a[c]) - int(b[c]));
            if (step > worst) {
                worst = step;
                worstY = y;
            }
        }
    }
    // A smooth gradient changes by a few levels per row at most, while an overlap would jump at
    // its edge. The message names the row to look at.
    EXPECT_LE(worst, 3) << "a jump of " << worst << " at y " << worstY;
}

}  // namespace
