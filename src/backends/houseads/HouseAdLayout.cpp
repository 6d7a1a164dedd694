/*
 * Computes the rectangles of the house ads from the screen size alone, fitting the design by its
 * tighter side and centring the panel, bar and banner horizontally.
 */
#include "backends/houseads/HouseAdLayout.h"

#include <algorithm>

namespace backends::houseads {

HouseAdLayout HouseAdLayout::For(int width, int height, platform::BannerPosition position) {
    HouseAdLayout l;
    float w = static_cast<float>(std::max(width, 0));
    float h = static_cast<float>(std::max(height, 0));
    // A 1080 x 1200 screen gives min(2, 1.25) = 1.25. A zero or negative side gives 0, which
    // collapses the ad rectangles.
    float s = std::min(w / 540.0f, h / 960.0f);
    l.scale = s;
    l.screen = {0, 0, w, h};

    float panelW = std::min(w - 48 * s, 460 * s);
    float panelH = std::min(h - 260 * s, 620 * s);
    // At 540 x 960 this is x 40, y 150, 460 wide and 620 high.
    l.panel = {(w - panelW) / 2, (h - panelH) / 2 - 20 * s, panelW, panelH};

    float buttonW = 120 * s, buttonH = 52 * s;
    l.closeButton = {w - buttonW - 20 * s, 20 * s, buttonW, buttonH};

    float barW = panelW;
    l.progressBar = {(w - barW) / 2, l.panel.y + panelH + 36 * s, barW, 18 * s};

    // A phone banner is 320 x 50 points: at this design scale that is 480 x 75.
    float bannerW = std::min(w, 480 * s), bannerH = 75 * s;
    float bannerY = position == platform::BannerPosition::TopCenter ? 0 : h - bannerH;
    l.banner = {(w - bannerW) / 2, bannerY, bannerW, bannerH};
    return l;
}

}  // namespace backends::houseads
