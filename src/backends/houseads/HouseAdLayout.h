#pragma once
// Where the house ads sit on a screen of a given size, in screen pixels (origin
// top left, y down). Drawing and hit tests share it, so a button is pressed
// exactly where it is drawn. Sizes follow a 540 x 960 design, scaled to fit.

#include "engine/core/Math.h"
#include "platform/AdvertisingService.h"

namespace backends::houseads {

struct HouseAdLayout {
    float scale = 1;           // design pixels to screen pixels
    engine::Rect screen;       // the whole screen: what a card covers
    engine::Rect panel;        // the card's artwork panel
    engine::Rect closeButton;  // close / skip button of a card (top right)
    engine::Rect progressBar;  // the rewarded video's bar (below the panel)
    engine::Rect banner;       // the banner strip

    // The layout for a screen of width x height pixels, banner at position.
    static HouseAdLayout For(
        int width, int height,
        platform::BannerPosition position = platform::BannerPosition::BottomCenter);
};

}  // namespace backends::houseads
