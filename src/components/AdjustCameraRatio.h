#pragma once
// Fits the camera's viewport to the design aspect ratio, centred: wider screens
// get strips left and right, taller ones above and below. Nothing is stretched.
// The fit is made before the first frame and again in the first Update that
// sees a new screen size (a phone turned, a browser's address bar shown or
// hidden) or new screen insets (a banner's strip), so the world and the UI laid
// out in the viewport follow in that frame.

#include "engine/Engine.h"
#include "engine/core/Codecs.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/media/Camera.h"

struct TargetScreenSize {
    float width = 9;
    float height = 16;
    static void Reflect(engine::RecordBuilder<TargetScreenSize>& r) {
        r.Field("width", &TargetScreenSize::width).Field("height", &TargetScreenSize::height);
    }
};

class AdjustCameraRatio : public engine::Component {
    FF_COMPONENT(AdjustCameraRatio)
  public:
    static void Reflect(engine::TypeBuilder<AdjustCameraRatio>& t) {
        t.Field("sizeScreenTarget", &AdjustCameraRatio::sizeScreenTarget);
    }
    void Awake() override { camera = gameObject().GetComponent<engine::Camera>(); }
    void Start() override { AdjustRatio(); }
    void Update() override;

  private:
    void AdjustRatio();

    engine::Ref<engine::Camera> camera;
    TargetScreenSize sizeScreenTarget;
    int m_fittedWidth = 0, m_fittedHeight = 0;  // the screen size of the last fit
    engine::ScreenInsets m_fittedInsets;        // and its insets
};
