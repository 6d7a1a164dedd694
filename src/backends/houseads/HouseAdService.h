#pragma once
// The in-game house-ad service of the desktop and web front ends: the
// placements "banner", "interstitial" and "rewardedVideo" load for a while
// (real seconds), then show our own advertisements drawn into the frame: a
// banner strip, a full-screen interstitial card whose close button appears
// after a delay, and a full-screen rewarded card whose progress bar fills while
// it plays and which can be skipped. Results reach their handlers through the
// main-thread work queue, never inside a call.
//
// The front end drives it each frame: pointer events go through RoutePointers
// before the game sees them (a card swallows them), Draw adds the ads on top of
// the game's picture, CardShowing says when to mute the game's sound.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "backends/houseads/HouseAdLayout.h"
#include "backends/houseads/HouseAdSettings.h"
#include "engine/core/WorkQueue.h"
#include "engine/media/DrawList.h"
#include "engine/media/Font.h"
#include "engine/ui/PointerEvent.h"
#include "platform/AdvertisingService.h"

namespace backends::houseads {

inline constexpr const char* kBanner = "banner";
inline constexpr const char* kInterstitial = "interstitial";
inline constexpr const char* kRewardedVideo = "rewardedVideo";

class HouseAdService : public platform::AdvertisingService {
  public:
    // Monotonic seconds (any origin).
    using Clock = std::function<double()>;

    enum class CardKind { None, Interstitial, Rewarded };

    // Results are posted to mainThread, which must outlive the service.
    HouseAdService(engine::WorkQueue& mainThread, Clock clock, HouseAdSettings settings = {});

    // The first call starts loading every placement.
    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsInitialized() const override { return initialized_; }
    // Loaded, and not on screen as a card right now.
    bool IsReady(const std::string& placementId) const override;
    std::optional<platform::PlacementContent> GetPlacementContent(
        const std::string& placementId) override;
    // Opens the placement's card. Content that is not ready or not showable, or a
    // card already up, reports Failed.
    void Show(const platform::PlacementContent& content, ResultHandler onResult = {}) override;
    void SetBannerPosition(platform::BannerPosition position) override {
        bannerPosition_ = position;
    }
    // Keeps the banner up from now on (drawn once its placement has loaded).
    void ShowBanner(const std::string& placementId) override;
    // Takes the banner down (its strip stays kept: see BannerHeight).
    void HideBanner() { bannerWanted_ = false; }
    int BannerHeight(int width, int height) const override;

    // Splits this frame's pointer events: what the game may see is appended to
    // toGame. While a card is up everything goes to the card; fingers the game
    // holds when a card opens get a Cancel, and any finger that touched a card
    // stays with it until lifted. A finger that goes down on the banner is the
    // banner's until lifted: the game never sees it.
    void RoutePointers(std::span<const engine::PointerEvent> events,
                       std::vector<engine::PointerEvent>& toGame);
    // Appends the banner and the open card to list (sized list.width x list.height);
    // pointers are hit-tested against what was drawn last. Text needs a loaded font.
    void Draw(engine::DrawList& list, const engine::Font* font);
    // Freezes loading and playing while the application is paused.
    void SetPaused(bool paused);

    // A full-screen card is up (fading in included): pointers go to it.
    bool CardShowing() const { return card_.kind != CardKind::None; }
    // The card has faded in fully: the game's sound should be muted.
    bool MutesSound() const;
    // How far the card has faded in, 0..1 (0 with no card).
    float CardOpacity() const;
    CardKind Card() const { return card_.kind; }
    // The card's close (or skip) button can be pressed.
    bool CloseButtonVisible() const;
    // How much of the rewarded video has played, 0..1 (0 with no rewarded card).
    float RewardProgress() const;
    bool BannerVisible() const;
    // Where things are on the screen last drawn.
    const HouseAdLayout& Layout() const { return layout_; }
    const HouseAdSettings& Settings() const { return settings_; }

  private:
    struct Placement {
        std::string id;
        double readyAt = 0;  // service seconds
    };
    struct OpenCard {
        CardKind kind = CardKind::None;
        std::string placementId;
        double openedAt = 0;
        ResultHandler onResult;
    };
    enum class Owner { Game, Ads };
    struct Finger {
        int id = 0;
        Owner owner = Owner::Game;
        float x = 0, y = 0;
        bool onCloseButton = false;  // pressed down on the visible close button
    };

    double Now() const;
    const Placement* Find(const std::string& placementId) const;
    Placement* Find(const std::string& placementId);
    void Deliver(ResultHandler handler, platform::ShowResult result);
    void Close();
    Finger* FindFinger(int id);
    void HandOverGameFingers(std::vector<engine::PointerEvent>& toGame);
    void RouteToCard(const engine::PointerEvent& e, Finger* finger);

    engine::WorkQueue& mainThread_;
    Clock clock_;
    HouseAdSettings settings_;
    std::vector<Placement> placements_;
    bool initialized_ = false;
    bool bannerWanted_ = false;
    std::string bannerPlacement_;
    platform::BannerPosition bannerPosition_ = platform::BannerPosition::BottomCenter;
    OpenCard card_;
    std::vector<Finger> fingers_;
    HouseAdLayout layout_;
    bool paused_ = false;
    double pausedAt_ = 0, pausedTotal_ = 0;
};

}  // namespace backends::houseads
