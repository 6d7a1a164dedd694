#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/AdvertisingService.h"

namespace backends {

// An advertising service that a test scripts. Placements become ready when
// the test says so or after a given number of seconds of game time; each show
// takes the next queued outcome (or defaultOutcome) and delivers it to its
// handler through the engine's main-thread work queue, so it arrives in the
// next frame. Every call is recorded.
class ScriptedAdvertisingService : public platform::AdvertisingService {
  public:
    struct InitializeCall {
        std::string gameId;
        bool testMode = false;
        bool operator==(const InitializeCall&) const = default;
    };
    struct ShowCall {
        std::string placementId;
        bool withHandler = false;
        bool operator==(const ShowCall&) const = default;
    };

    explicit ScriptedAdvertisingService(engine::Engine& engine) : engine_(engine) {}

    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsInitialized() const override { return !initializeCalls.empty(); }
    // Ready when marked so, or once its ready time has come; never before Initialize.
    bool IsReady(const std::string& placementId) const override;
    // The content of a ready placement; none otherwise.
    std::optional<platform::PlacementContent> GetPlacementContent(
        const std::string& placementId) override;
    void Show(const platform::PlacementContent& content, ResultHandler onResult = {}) override;
    void SetBannerPosition(platform::BannerPosition position) override {
        bannerPositions.push_back(position);
    }
    void ShowBanner(const std::string& placementId) override { bannerShows.push_back(placementId); }
    int BannerHeight(int, int) const override { return bannerHeight; }

    // Marks a placement ready or not ready now.
    void SetReady(const std::string& placementId, bool ready);
    // Makes a placement ready once this many seconds of game time have passed from now.
    void SetReadyAfter(const std::string& placementId, double seconds);
    // Whether a ready placement's content can be shown (true unless set).
    void SetShowable(const std::string& placementId, bool showable);
    // Queues the outcome of a later show of the placement, oldest first.
    void QueueOutcome(const std::string& placementId, platform::ShowResult result);

    // Shows of a placement so far.
    size_t ShowCount(const std::string& placementId) const;
    // Readiness questions about a placement so far.
    int ReadyQueries(const std::string& placementId) const;

    platform::ShowResult defaultOutcome = platform::ShowResult::Finished;
    int bannerHeight = 0;  // the strip the banner would cover, in pixels
    std::vector<InitializeCall> initializeCalls;
    std::vector<platform::BannerPosition> bannerPositions;
    std::vector<std::string> bannerShows;
    std::vector<ShowCall> shows;  // interstitials and rewarded videos, in order

  private:
    struct Placement {
        bool ready = false;
        double readyAt = -1;  // game time; negative: no timed readiness
        bool showable = true;
        std::deque<platform::ShowResult> outcomes;
        int readyQueries = 0;
    };

    bool ReadyNow(const Placement& p) const;

    engine::Engine& engine_;
    mutable std::map<std::string, Placement> placements_;
};

}  // namespace backends
