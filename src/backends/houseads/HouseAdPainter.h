#pragma once
// Draws the house ads from shapes and text. Each function appends to list in
// screen pixels at the given layout and leaves the list's texture as it found it.

#include "backends/houseads/HouseAdLayout.h"
#include "backends/houseads/HouseAdSettings.h"
#include "engine/media/DrawList.h"
#include "engine/media/Font.h"

namespace backends::houseads {

// The banner strip.
void DrawBanner(engine::DrawList& list, const HouseAdLayout& layout, const HouseAdCopy& copy,
                const engine::Font* font);
// The interstitial card; secondsToClose > 0 shows a countdown where the close button will be.
void DrawInterstitial(engine::DrawList& list, const HouseAdLayout& layout, const HouseAdCopy& copy,
                      const engine::Font* font, double secondsToClose);
// The rewarded card: progress 0..1 of the video, the wait before it can be
// skipped and the seconds of video left.
void DrawRewarded(engine::DrawList& list, const HouseAdLayout& layout, const HouseAdCopy& copy,
                  const engine::Font* font, float progress, double secondsToClose,
                  double secondsLeft);

}  // namespace backends::houseads
