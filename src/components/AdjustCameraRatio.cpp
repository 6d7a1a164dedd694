/*
 * Update compares the screen size and insets with those of the last fit and calls AdjustRatio only
 * when they differ; AdjustRatio records them and sets the camera's viewport in fractions of the
 * screen.
 */
#include "components/AdjustCameraRatio.h"

#include <algorithm>

#include "engine/Engine.h"

void AdjustCameraRatio::Update() {
    if (engine().screenWidth() != m_fittedWidth || engine().screenHeight() != m_fittedHeight ||
        engine().screenInsets() != m_fittedInsets)
        AdjustRatio();
}

void AdjustCameraRatio::AdjustRatio() {
    m_fittedWidth = engine().screenWidth();
    m_fittedHeight = engine().screenHeight();
    m_fittedInsets = engine().screenInsets();
    // The size is already recorded, so without a camera Update does not try again every frame.
    if (!camera) return;
    // The part of the screen the game has: the full height less the insets
    // (never less than a tenth of it), as fractions of the screen.
    float screenHeight = float(engine().screenHeight());
    float top = std::max(0.0f, float(m_fittedInsets.top)) / screenHeight;
    float bottom = std::max(0.0f, float(m_fittedInsets.bottom)) / screenHeight;
    if (top + bottom > 0.9f) top = bottom = 0;
    float areaHeight = 1 - top - bottom;
    float targetAspect = sizeScreenTarget.width / sizeScreenTarget.height;
    float screenAspect = float(engine().screenWidth()) / (screenHeight * areaHeight);
    // With a 9:16 target and no insets, a 1080 x 2400 screen gives 0.45 / 0.5625 = 0.8: full
    // width, height 0.8, y 0.1.
    float r = screenAspect / targetAspect;
    engine::Rect rect = camera->viewport;
    if (r >= 1) {
        rect.width = 1 / r;
        rect.height = areaHeight;
        rect.x = (1 - 1 / r) * 0.5f;
        rect.y = top;
    } else {
        rect.width = 1;
        rect.height = areaHeight * r;
        rect.x = 0;
        rect.y = top + areaHeight * (1 - r) * 0.5f;
    }
    camera->viewport = rect;
}
