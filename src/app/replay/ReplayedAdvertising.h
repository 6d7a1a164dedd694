#pragma once
// The advertising service of a replay: answers the game's questions as the
// recorded service did, call for call, and hands over the recorded show
// results in the frames where the game received them.

#include <map>
#include <vector>

#include "app/replay/ReplayFile.h"
#include "engine/core/WorkQueue.h"
#include "platform/AdvertisingService.h"

class ReplayedAdvertising : public platform::AdvertisingService {
  public:
    // The answers recorded for the coming frame (and, for the first frame, for
    // the scene load before it).
    void Expect(const ReplayFrame& frame);
    // The frame is over: answers it did not ask for still take effect.
    void EndFrame();
    // Posts the frame's show results to the queue the engine runs at the start of its step.
    void Deliver(const ReplayFrame& frame, engine::WorkQueue& mainThread);

    void Initialize(const std::string&, bool) override {}
    bool IsInitialized() const override { return Answer("initialized") != 0; }
    bool IsReady(const std::string& placementId) const override {
        return Answer("ready " + placementId) != 0;
    }
    std::optional<platform::PlacementContent> GetPlacementContent(
        const std::string& placementId) override;
    void Show(const platform::PlacementContent&, ResultHandler onResult = {}) override {
        handlers_.push_back(std::move(onResult));
    }
    void SetBannerPosition(platform::BannerPosition) override {}
    void ShowBanner(const std::string&) override {}
    int BannerHeight(int, int) const override { return Answer("banner height"); }

  private:
    int Answer(const std::string& question) const;

    std::vector<AdAnswer> expected_;
    mutable std::map<std::string, int> calls_, answers_;
    std::vector<ResultHandler> handlers_;  // by show, in the order shown
};
