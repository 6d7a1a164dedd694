#include "components/AdjustCameraRatio.h"

#include "engine/Engine.h"

void AdjustCameraRatio::Update() {
    if (engine().screenWidth() != m_fittedWidth || engine().screenHeight() != m_fittedHeight)
        AdjustRatio();
}

void AdjustCameraRatio::AdjustRatio() {
    m_fittedWidth = engine().screenWidth();
    m_fittedHeight = engine().screenHeight();
    if (!camera) return;
    float targetAspect = sizeScreenTarget.width / sizeScreenTarget.height;
    float screenAspect = float(engine().screenWidth()) / float(engine().screenHeight());
    float r = screenAspect / targetAspect;
    engine::Rect rect = camera->viewport;
    if (r >= 1) {
        rect.width = 1 / r;
        rect.height = 1;
        rect.x = (1 - 1 / r) * 0.5f;
        rect.y = 0;
    } else {
        rect.width = 1;
        rect.height = r;
        rect.x = 0;
        rect.y = (1 - r) * 0.5f;
    }
    camera->viewport = rect;
}
