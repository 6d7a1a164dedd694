#pragma once
// Moves, turns or scales its own scene object from Origin to Target (forward)
// or back (backward) over Duration seconds, shaped by an easing curve. Each run
// announces its start and its end through scene events.

#include "components/AnimationCurveType.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneEvent.h"
#include "engine/media/AnimationCurve.h"
#include "engine/routines/Routine.h"
#include "engine/scene/CurveCodec.h"

class AnimationCurveBehaviour : public engine::Component {
    FF_COMPONENT(AnimationCurveBehaviour)
  public:
    AnimationCurveType Type = AnimationCurveType::Position;
    // Maps run time 0..1 to an interpolation factor, which may overshoot 0..1.
    engine::AnimationCurve AnimationCurve;
    engine::Vec3 Origin;
    engine::Vec3 Target;
    engine::SceneEvent OnMove;
    engine::SceneEvent OnMoveDone;
    engine::SceneEvent OnRevert;
    engine::SceneEvent OnRevertDone;
    // Position runs only: animate the local position instead of the world one.
    bool IsUseLocalSpace = false;
    float Duration = 1;

    // Plays forward, from Origin to Target (nothing if the own active flag is off).
    void StartAnimate();
    // Plays backward, from Target to Origin (nothing if the own active flag is off).
    void Revert();
    // Plays in the other direction than the last run started.
    void Move();

    static void Reflect(engine::TypeBuilder<AnimationCurveBehaviour>& t);

  private:
    void Play(engine::Vec3 start, engine::Vec3 end);
    engine::Routine AnimateMove(engine::Vec3 start, engine::Vec3 end, float duration);
    engine::Routine AnimateRotation(engine::Vec3 start, engine::Vec3 end, float duration);
    engine::Routine AnimateScale(engine::Vec3 start, engine::Vec3 end, float duration);
    // The run the three share: events around one step per frame until the journey ends.
    engine::Routine Run(AnimationCurveType type, engine::Vec3 start, engine::Vec3 end,
                        float duration);
    // One step's value: the placement of this kind at factor between start and end.
    void Apply(AnimationCurveType type, engine::Transform& target, engine::Vec3 start,
               engine::Vec3 end, float factor) const;
    // First step of a run: the start event for the current direction.
    void FireStart();
    // One step of a run: false once the run is over; else advances journey and gives the factor.
    bool NextFactor(float& journey, float duration, float& factor) const;
    void FireDone();

    // Direction of the current or last run: true is backward, so the first Move plays forward.
    bool _isRevert = true;
};
