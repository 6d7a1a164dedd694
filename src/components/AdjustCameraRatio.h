#pragma once
// Fits the camera's viewport to the design aspect ratio, centred, once before
// the first frame: wider screens get strips left and right, taller ones above
// and below. Nothing is stretched.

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

  private:
    void AdjustRatio();

    engine::Ref<engine::Camera> camera;
    TargetScreenSize sizeScreenTarget;
};
