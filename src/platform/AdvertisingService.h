#pragma once
// The advertising service: banner, interstitial and rewarded placements of one
// game at an ad network (or the house-ad service on desktop and web).
//
// Main thread only. Show never reports inside the call: the result of a shown
// advertisement reaches its handler later, on the main thread, exactly once.

#include <functional>
#include <optional>
#include <string>

namespace platform {

// How a shown advertisement ended.
enum class ShowResult { Failed, Skipped, Finished };

// How results are named in logs and recordings.
inline const char* ShowResultName(ShowResult result) {
    switch (result) {
        case ShowResult::Failed:
            return "failed";
        case ShowResult::Skipped:
            return "skipped";
        case ShowResult::Finished:
            return "finished";
    }
    return "failed";
}

enum class BannerPosition { BottomCenter, TopCenter };

// What a ready placement holds.
struct PlacementContent {
    std::string placementId;
    // An advertisement that can be shown now (a placement may also hold
    // content of another kind, or content that can no longer be shown).
    bool showable = false;
};

class AdvertisingService {
  public:
    using ResultHandler = std::function<void(ShowResult)>;

    virtual ~AdvertisingService() = default;

    // Starts the service for the game with this identifier; test mode asks for test ads.
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsInitialized() const = 0;
    // Whether the placement has an advertisement loaded.
    virtual bool IsReady(const std::string& placementId) const = 0;
    // The placement's content, none when it holds nothing.
    virtual std::optional<PlacementContent> GetPlacementContent(const std::string& placementId) = 0;
    // Shows showable content; onResult (may be empty) gets how it ended.
    virtual void Show(const PlacementContent& content, ResultHandler onResult = {}) = 0;
    virtual void SetBannerPosition(BannerPosition position) = 0;
    // Shows the banner of the placement and keeps it up.
    virtual void ShowBanner(const std::string& placementId) = 0;
    // Pixels of a width x height screen's bottom edge that the banner covers
    // once shown: the game keeps out of that strip from the start, so nothing
    // moves when the banner arrives. 0 where no banner will cover the game.
    virtual int BannerHeight(int /*width*/, int /*height*/) const { return 0; }
};

}  // namespace platform
