#pragma once
// A world piece (obstacle group, finish line, floor tile): scrolls down at the
// run's speed while the run is in PLAY and recycles itself once it has left the
// screen at the bottom (groups and the finish line are parked above the
// screen, inactive; floor tiles leapfrog upwards).

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

class RunDown : public engine::Component {
    FF_COMPONENT(RunDown)
  public:
    static void Reflect(engine::TypeBuilder<RunDown>& t);

    void Awake() override { _transform = &transform(); }
    // Scroll step, then the recycling test.
    void Update() override;
    // Recycles the piece if it is at or below its tag's bound; safe to repeat.
    void ResetPosition();

  private:
    engine::Transform* _transform = nullptr;
};
