#pragma once
// Passes the game's calls to the real advertising service and notes, in the
// frame being recorded, every answer that differs from the previous answer to
// the same question and every show result as the game receives it. A replay
// gives the game the same answers at the same calls (ReplayedAdvertising).

#include <functional>
#include <map>

#include "app/replay/ReplayFile.h"
#include "platform/AdvertisingService.h"

class RecordedAdvertising : public platform::AdvertisingService {
  public:
    // frame returns the frame being recorded.
    RecordedAdvertising(platform::AdvertisingService& real, std::function<ReplayFrame&()> frame)
        : real_(real), frame_(std::move(frame)) {}

    // The frame is over: call counts start again.
    void EndFrame() { calls_.clear(); }

    void Initialize(const std::string& gameId, bool testMode) override {
        real_.Initialize(gameId, testMode);
    }
    bool IsInitialized() const override { return Note("initialized", real_.IsInitialized()) != 0; }
    bool IsReady(const std::string& placementId) const override {
        return Note("ready " + placementId, real_.IsReady(placementId)) != 0;
    }
    std::optional<platform::PlacementContent> GetPlacementContent(
        const std::string& placementId) override;
    void Show(const platform::PlacementContent& content, ResultHandler onResult = {}) override;
    void SetBannerPosition(platform::BannerPosition position) override {
        real_.SetBannerPosition(position);
    }
    void ShowBanner(const std::string& placementId) override { real_.ShowBanner(placementId); }
    // The strip the layout keeps for the banner: the picture's size depends on it.
    int BannerHeight(int width, int height) const override {
        return Note("banner height", real_.BannerHeight(width, height));
    }

  private:
    int Note(const std::string& question, int answer) const;

    platform::AdvertisingService& real_;
    std::function<ReplayFrame&()> frame_;
    mutable std::map<std::string, int> calls_, last_;
    int shows_ = 0;
};
