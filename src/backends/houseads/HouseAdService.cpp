/*
 * Runs the house ads on a pausable clock: loading, fading, the close delay and reward progress are
 * computed on demand from stored start times, so nothing ticks. Show fills the single open card, a
 * click seen by RoutePointers ends it through Close, and Close posts the result to the main thread
 * and restarts that placement's loading. Draw stores the layout that RoutePointers hit-tests
 * against, so presses are judged by the last frame drawn. Initialize must come first: until then
 * no placement is ready and Show reports Failed.
 */
#include "backends/houseads/HouseAdService.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "backends/houseads/HouseAdPainter.h"
#include "engine/core/Log.h"

namespace backends::houseads {

HouseAdService::HouseAdService(engine::WorkQueue& mainThread, Clock clock, HouseAdSettings settings)
    : mainThread_(mainThread), clock_(std::move(clock)), settings_(std::move(settings)) {
    for (const char* id : {kBanner, kInterstitial, kRewardedVideo}) placements_.push_back({id, 0});
}

// Service time, which stands still during a pause and leaves out the time spent paused. Paused at
// clock 10 and resumed at 25, pausedTotal_ is 15, so clock 26 reads as 11.
double HouseAdService::Now() const {
    return (paused_ ? pausedAt_ : clock_()) - pausedTotal_;
}

void HouseAdService::SetPaused(bool paused) {
    if (paused == paused_) return;
    // Read from clock_ rather than Now(), because pausedAt_ and pausedTotal_ are both in raw clock
    // seconds.
    double now = clock_();
    if (paused)
        pausedAt_ = now;
    else
        pausedTotal_ += now - pausedAt_;
    paused_ = paused;
}

void HouseAdService::Initialize(const std::string& gameId, bool testMode) {
    engine::Log::Write("House ads: initialise " + gameId + (testMode ? " (test mode)" : ""));
    if (initialized_) return;
    initialized_ = true;
    double readyAt = Now() + settings_.loadSeconds;
    for (Placement& p : placements_) p.readyAt = readyAt;
}

const HouseAdService::Placement* HouseAdService::Find(const std::string& placementId) const {
    auto it = std::find_if(placements_.begin(), placements_.end(),
                           [&](const Placement& p) { return p.id == placementId; });
    return it == placements_.end() ? nullptr : &*it;
}

HouseAdService::Placement* HouseAdService::Find(const std::string& placementId) {
    return const_cast<Placement*>(std::as_const(*this).Find(placementId));
}

bool HouseAdService::IsReady(const std::string& placementId) const {
    const Placement* p = Find(placementId);
    // readyAt is 0 until Initialize sets it, so the time test alone could not tell an unstarted
    // placement from a loaded one.
    if (!initialized_ || !p || Now() < p->readyAt) return false;
    // Only the placement on the card is held back; another one may report ready while a card is
    // up, though Show still refuses it.
    return card_.kind == CardKind::None || card_.placementId != placementId;
}

std::optional<platform::PlacementContent> HouseAdService::GetPlacementContent(
    const std::string& placementId) {
    if (!IsReady(placementId)) return std::nullopt;
    // The banner shows through ShowBanner, never as a card.
    return platform::PlacementContent{placementId, placementId != kBanner};
}

void HouseAdService::Deliver(ResultHandler handler, platform::ShowResult result) {
    if (handler) mainThread_.Post([handler = std::move(handler), result] { handler(result); });
}

void HouseAdService::Show(const platform::PlacementContent& content, ResultHandler onResult) {
    CardKind kind = content.placementId == kInterstitial    ? CardKind::Interstitial
                    : content.placementId == kRewardedVideo ? CardKind::Rewarded
                                                            : CardKind::None;
    if (kind == CardKind::None || !content.showable || !IsReady(content.placementId) ||
        CardShowing()) {
        engine::Log::Write("House ads: cannot show " + content.placementId);
        Deliver(std::move(onResult), platform::ShowResult::Failed);
        return;
    }
    engine::Log::Write("House ads: show " + content.placementId);
    // openedAt is the origin for the fade, the close delay and the reward progress; the handler
    // waits here until Close.
    card_ = {kind, content.placementId, Now(), std::move(onResult)};
}

// Unknown ids are ignored and leave the current banner as it was. This may precede Initialize:
// BannerVisible holds the strip back until the placement has loaded.
void HouseAdService::ShowBanner(const std::string& placementId) {
    if (!Find(placementId)) return;
    bannerWanted_ = true;
    bannerPlacement_ = placementId;
}

int HouseAdService::BannerHeight(int width, int height) const {
    HouseAdLayout layout = HouseAdLayout::For(width, height, bannerPosition_);
    return static_cast<int>(std::ceil(layout.banner.height));
}

bool HouseAdService::BannerVisible() const {
    if (!bannerWanted_ || !initialized_) return false;
    const Placement* p = Find(bannerPlacement_);
    return p && Now() >= p->readyAt;
}

bool HouseAdService::CloseButtonVisible() const {
    if (!CardShowing()) return false;
    // A finished video brings the button even if closeDelaySeconds is longer: with a delay of 10,
    // a fade of 0.8 and a video of 5 it appears at 5.8 seconds. For an interstitial RewardProgress
    // is 0, so only the delay counts.
    return Now() - card_.openedAt >= settings_.closeDelaySeconds || RewardProgress() >= 1;
}

float HouseAdService::CardOpacity() const {
    if (!CardShowing()) return 0;
    if (settings_.fadeInSeconds <= 0) return 1;
    double t = (Now() - card_.openedAt) / settings_.fadeInSeconds;
    return static_cast<float>(std::clamp(t, 0.0, 1.0));
}

bool HouseAdService::MutesSound() const {
    return CardShowing() && CardOpacity() >= 1;
}

// Playing starts when the fade ends, so the value stays 0 until then. With the default 0.8 and 5
// seconds, 3.3 seconds after Show gives 2.5 / 5 = 0.5.
float HouseAdService::RewardProgress() const {
    if (card_.kind != CardKind::Rewarded) return 0;
    double played = Now() - card_.openedAt - settings_.fadeInSeconds;
    double t = played / settings_.rewardSeconds;
    return static_cast<float>(std::clamp(t, 0.0, 1.0));
}

// Only a rewarded card closed before its video ends counts as Skipped. The result, the log line
// and the placement lookup all read card_, so it is cleared last.
void HouseAdService::Close() {
    platform::ShowResult result = card_.kind == CardKind::Rewarded && RewardProgress() < 1
                                      ? platform::ShowResult::Skipped
                                      : platform::ShowResult::Finished;
    engine::Log::Write("House ads: closed " + card_.placementId + " (" +
                       platform::ShowResultName(result) + ")");
    // The next advertisement of this placement loads from now on.
    if (Placement* p = Find(card_.placementId)) p->readyAt = Now() + settings_.loadSeconds;
    Deliver(std::move(card_.onResult), result);
    card_ = {};
}

HouseAdService::Finger* HouseAdService::FindFinger(int id) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(),
                           [id](const Finger& f) { return f.id == id; });
    return it == fingers_.end() ? nullptr : &*it;
}

// Cancels go out at each finger's last known position. Once the fingers belong to the ads, later
// calls find nothing left to cancel, so the game gets one Cancel per finger.
void HouseAdService::HandOverGameFingers(std::vector<engine::PointerEvent>& toGame) {
    for (Finger& f : fingers_) {
        if (f.owner != Owner::Game) continue;
        toGame.push_back({engine::PointerEventType::Cancel, f.id, f.x, f.y});
        f.owner = Owner::Ads;
        f.onCloseButton = false;
    }
}

// Also takes the events of fingers on the banner; with no card up onButton is false and they are
// simply swallowed.
void HouseAdService::RouteToCard(const engine::PointerEvent& e, Finger* finger) {
    bool onButton =
        CardShowing() && CloseButtonVisible() && layout_.closeButton.Contains({e.x, e.y});
    switch (e.type) {
        case engine::PointerEventType::Down:
            finger->onCloseButton = onButton;
            break;
        case engine::PointerEventType::Move:
            break;
        case engine::PointerEventType::Up:
            // A click: pressed on the button and released on it.
            if (finger->onCloseButton && onButton) Close();
            break;
        case engine::PointerEventType::Cancel:
            break;
    }
}

void HouseAdService::RoutePointers(std::span<const engine::PointerEvent> events,
                                   std::vector<engine::PointerEvent>& toGame) {
    if (CardShowing()) HandOverGameFingers(toGame);
    for (const engine::PointerEvent& e : events) {
        Finger* finger = FindFinger(e.id);
        if (e.type == engine::PointerEventType::Down) {
            // A second down for a finger we think is down: start it over.
            if (!finger) {
                fingers_.push_back({e.id});
                finger = &fingers_.back();
            }
            bool onBanner = BannerVisible() && layout_.banner.Contains({e.x, e.y});
            // Evaluated per event: if an earlier Up in this batch closed the card, a later press
            // can already reach the game.
            finger->owner = CardShowing() || onBanner ? Owner::Ads : Owner::Game;
        }
        bool lifted =
            e.type == engine::PointerEventType::Up || e.type == engine::PointerEventType::Cancel;
        if (finger) {
            finger->x = e.x;
            finger->y = e.y;
            if (finger->owner == Owner::Game)
                toGame.push_back(e);
            else
                RouteToCard(e, finger);
            // Erased only after routing, since RouteToCard still reads the finger; the pointer
            // must not be used after this.
            if (lifted) fingers_.erase(fingers_.begin() + (finger - fingers_.data()));
        } else if (!CardShowing()) {
            toGame.push_back(e);  // a finger we never saw go down: the game decides
        }
    }
}

void HouseAdService::Draw(engine::DrawList& list, const engine::Font* font) {
    layout_ = HouseAdLayout::For(list.width, list.height, bannerPosition_);
    engine::TextureId texture = list.Texture();
    engine::ClipRect clip = list.Clip();
    list.SetTexture(engine::kWhiteTexture);
    list.SetClip({});
    if (BannerVisible()) DrawBanner(list, layout_, settings_.banner, font);
    double shownFor = Now() - card_.openedAt;
    double untilClose = std::max(0.0, settings_.closeDelaySeconds - shownFor);
    size_t cardStart = list.vertices.size();
    if (card_.kind == CardKind::Interstitial)
        DrawInterstitial(list, layout_, settings_.interstitial, font, untilClose);
    else if (card_.kind == CardKind::Rewarded)
        DrawRewarded(list, layout_, settings_.rewardedVideo, font, RewardProgress(), untilClose,
                     settings_.rewardSeconds * (1 - RewardProgress()));
    // Fades only the card, by scaling the alpha of the vertices added since cardStart. The 0.5
    // rounds to nearest: 255 at opacity 0.5 becomes 128. With no card the opacity is 0, but the
    // range is empty.
    float opacity = CardOpacity();
    if (opacity < 1)
        for (size_t i = cardStart; i < list.vertices.size(); ++i)
            list.vertices[i].a = static_cast<uint8_t>(list.vertices[i].a * opacity + 0.5f);
    list.SetTexture(texture);
    list.SetClip(clip);
}

}  // namespace backends::houseads
