#pragma once
// Makes its own scene object pulse: grows the local scale at GrowFactor units
// per second of game time until x passes MaxSize, shrinks it at the same rate
// until x passes MinSize, and repeats while IsLoop is on. Each phase tests its
// bound before a step and takes the step in full, so it ends one step past it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/routines/Routine.h"

class Scale : public engine::Component {
    FF_COMPONENT(Scale)
  public:
    float MaxSize = 0;
    float MinSize = 0;
    float GrowFactor = 0;  // scale units per second, on x, y and z alike
    bool IsLoop = false;
    bool StartAutomatic = false;

    // Sets the local scale at once; a running routine goes on from there.
    void SetScale(engine::Vec3 scale);
    // Starts another pulse cycle beside whatever runs; the argument is not used.
    void SetScaleByTime(engine::Vec3 unused);
    // Stops everything, then grows until past MaxSize.
    void ScaleUp();
    // Stops everything, then shrinks until past MinSize.
    void ScaleDown();
    // Stops everything, then starts the pulse cycle.
    void StartScale();
    // Stops everything; the scale stays where it is.
    void Stop();

    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<Scale>& t);

  private:
    engine::Routine StartScaleUp();
    engine::Routine StartScaleDown();
    // Grow, pause about a frame, shrink, pause; again while IsLoop.
    engine::Routine _StartScale();

    engine::Transform* _transform = nullptr;
};
