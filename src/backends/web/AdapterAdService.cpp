/*
 * Keeps two full-screen advertisements in stock over an adapter that answers later. Each slot goes
 * from Idle to Loading, then to Loaded or Failed; showing it makes it Idle, and the end of the
 * showing loads it again. showing_ holds the kind on screen, which limits the service to one at a
 * time and lets it drop stray answers. The banner has no slot and goes straight to the adapter.
 */
#include "backends/web/AdapterAdService.h"

#include <utility>

#include "engine/core/Log.h"

namespace backends::web {

namespace {

const char* KindName(AdKind kind) {
    return kind == AdKind::Interstitial ? AdapterAdService::kInterstitial
                                        : AdapterAdService::kRewardedVideo;
}

}  // namespace

AdapterAdService::AdapterAdService(AdAdapter& adapter, engine::WorkQueue& mainThread, Clock clock)
    : adapter_(adapter), mainThread_(mainThread), clock_(std::move(clock)) {
    adapter_.SetListener(this);
}

AdapterAdService::~AdapterAdService() {
    // The adapter outlives the service, so it must keep neither the banner nor a pointer to this
    // listener.
    if (bannerShown_) adapter_.HideBanner();
    adapter_.SetListener(nullptr);
}

void AdapterAdService::Initialize(const std::string& gameId, bool testMode) {
    engine::Log::Write("Ads: initialise " + gameId + (testMode ? " (test mode)" : ""));
    adapter_.Initialize(gameId, testMode);
    // Further identifiers must not start a second load over slots that are already loading, loaded
    // or on screen.
    if (initialized_) return;
    initialized_ = true;
    Load(interstitial_);
    Load(rewarded_);
}

AdapterAdService::Slot* AdapterAdService::Find(const std::string& placementId) const {
    if (placementId == kInterstitial) return &interstitial_;
    if (placementId == kRewardedVideo) return &rewarded_;
    return nullptr;
}

void AdapterAdService::Load(Slot& slot) const {
    slot.state = Slot::State::Loading;
    adapter_.Load(slot.kind, slot.placementId);
}

bool AdapterAdService::IsReady(const std::string& placementId) const {
    if (!initialized_) return false;
    if (placementId == kBanner) return true;
    Slot* slot = Find(placementId);
    if (!slot) return false;
    // A load that failed at second 100 is retried by the first query at second 130 or later. That
    // query still returns false, since the slot is then Loading.
    if (slot->state == Slot::State::Failed && clock_() - slot->failedAt >= kRetrySeconds)
        Load(*slot);
    return slot->state == Slot::State::Loaded && showing_ != slot->kind;
}

std::optional<platform::PlacementContent> AdapterAdService::GetPlacementContent(
    const std::string& placementId) {
    if (!IsReady(placementId)) return std::nullopt;
    // The banner shows through ShowBanner, never as a full-screen advertisement.
    return platform::PlacementContent{placementId, placementId != kBanner};
}

void AdapterAdService::Deliver(ResultHandler handler, platform::ShowResult result) {
    if (handler) mainThread_.Post([handler = std::move(handler), result] { handler(result); });
}

void AdapterAdService::Show(const platform::PlacementContent& content, ResultHandler onResult) {
    Slot* slot = Find(content.placementId);
    // IsReady compares showing_ only with the slot's own kind, so a loaded rewarded advertisement
    // passes it while an interstitial is on screen; the last test refuses that case. The banner
    // has no slot and fails the first test.
    if (!slot || !content.showable || !IsReady(content.placementId) || showing_) {
        engine::Log::Write("Ads: cannot show " + content.placementId);
        Deliver(std::move(onResult), platform::ShowResult::Failed);
        return;
    }
    engine::Log::Write("Ads: show " + content.placementId);
    // Recorded before the adapter is called, so that the closing answer finds the kind it must
    // match and the handler to run.
    showing_ = slot->kind;
    onResult_ = std::move(onResult);
    slot->state = Slot::State::Idle;
    adapter_.Show(slot->kind, slot->placementId);
}

void AdapterAdService::ShowBanner(const std::string& placementId) {
    if (placementId != kBanner) return;
    bannerShown_ = true;
    // The position is read only here: a change made while the banner is up waits for the next
    // ShowBanner.
    adapter_.ShowBanner(placementId, position_);
}

int AdapterAdService::BannerHeight(int width, int height) const {
    return adapter_.BannerHeight(width, height);
}

void AdapterAdService::OnLoaded(AdKind kind, bool ok) {
    Slot& slot = kind == AdKind::Interstitial ? interstitial_ : rewarded_;
    if (slot.state != Slot::State::Loading) return;  // an answer to no load of ours
    if (ok) {
        slot.state = Slot::State::Loaded;
        return;
    }
    engine::Log::Write(std::string("Ads: no ") + KindName(kind) + " could be loaded");
    slot.state = Slot::State::Failed;
    slot.failedAt = clock_();
}

void AdapterAdService::Finish(AdKind kind, platform::ShowResult result) {
    if (showing_ != kind) return;  // nothing of this kind on screen: a stray answer
    engine::Log::Write(std::string("Ads: closed ") + KindName(kind) + " (" +
                       platform::ShowResultName(result) + ")");
    showing_.reset();
    Deliver(std::move(onResult_), result);
    // A moved-from std::function is in an unspecified state, so it is emptied explicitly.
    onResult_ = {};
    // The slot has been Idle since Show, so it is refilled whatever the result was.
    Load(kind == AdKind::Interstitial ? interstitial_ : rewarded_);
}

void AdapterAdService::OnInterstitialClosed() {
    Finish(AdKind::Interstitial, platform::ShowResult::Finished);
}

void AdapterAdService::OnRewardedResult(RewardedResult result) {
    Finish(AdKind::Rewarded, result == RewardedResult::Completed ? platform::ShowResult::Finished
                             : result == RewardedResult::Skipped ? platform::ShowResult::Skipped
                                                                 : platform::ShowResult::Failed);
}

}  // namespace backends::web
