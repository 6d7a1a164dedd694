/*
 * Animates the object with a routine that takes one step per frame. StartAnimate and Revert set
 * the direction, stop the running routine and call Play, which picks the routine for Type; all
 * three kinds end up in Run. Run fires the start event, applies a step for each factor NextFactor
 * gives, and then fires the end event. Both events are chosen from _isRevert at the moment they
 * fire, so the direction has to be set before Play.
 */
#include "components/AnimationCurveBehaviour.h"

#include <algorithm>

#include "engine/Engine.h"

using engine::Vec3;

void AnimationCurveBehaviour::StartAnimate() {
    // With the flag off nothing changes, not even the direction, so the next Move makes the same
    // choice again.
    if (!gameObject().activeSelf()) return;
    _isRevert = false;
    StopAllRoutines();  // the interrupted run fires no end event
    Play(Origin, Target);
}

void AnimationCurveBehaviour::Revert() {
    if (!gameObject().activeSelf()) return;
    _isRevert = true;
    StopAllRoutines();
    Play(Target, Origin);
}

void AnimationCurveBehaviour::Move() {
    // A call in the middle of a run turns it round, but the new run begins at its own start value,
    // not at the current placement.
    if (_isRevert)
        StartAnimate();
    else
        Revert();
}

void AnimationCurveBehaviour::Play(Vec3 start, Vec3 end) {
    switch (Type) {
        case AnimationCurveType::Position:
            StartRoutine(AnimateMove(start, end, Duration));
            break;
        case AnimationCurveType::Rotation:
            StartRoutine(AnimateRotation(start, end, Duration));
            break;
        case AnimationCurveType::Scale:
            StartRoutine(AnimateScale(start, end, Duration));
            break;
        // RectPosition and unknown stored values start no routine, so neither a start nor an end
        // event fires.
        default:
            break;
    }
}

void AnimationCurveBehaviour::FireStart() {
    (_isRevert ? OnRevert : OnMove).Invoke();
}

void AnimationCurveBehaviour::FireDone() {
    (_isRevert ? OnRevertDone : OnMoveDone).Invoke();
}

bool AnimationCurveBehaviour::NextFactor(float& journey, float duration, float& factor) const {
    // Tested before time is added, so the frame that passes the end still shows t = 1. With
    // duration 1 and frames of 0.4, journey goes 0.4, 0.8, 1.2 and t goes 0.4, 0.8, 1; the fourth
    // call returns false.
    if (journey > duration) return false;
    journey += engine().time().deltaTime;
    // A zero duration is over at once: it shows the end value.
    float t = duration > 0 ? std::clamp(journey / duration, 0.0f, 1.0f) : 1.0f;
    factor = AnimationCurve.Evaluate(t);
    return true;
}

engine::Routine AnimationCurveBehaviour::AnimateMove(Vec3 start, Vec3 end, float duration) {
    return Run(AnimationCurveType::Position, start, end, duration);
}

engine::Routine AnimationCurveBehaviour::AnimateRotation(Vec3 start, Vec3 end, float duration) {
    return Run(AnimationCurveType::Rotation, start, end, duration);
}

engine::Routine AnimationCurveBehaviour::AnimateScale(Vec3 start, Vec3 end, float duration) {
    return Run(AnimationCurveType::Scale, start, end, duration);
}

engine::Routine AnimationCurveBehaviour::Run(AnimationCurveType type, Vec3 start, Vec3 end,
                                             float duration) {
    FireStart();
    float journey = 0, factor = 0;
    engine::Transform& target = transform();
    while (NextFactor(journey, duration, factor)) {
        Apply(type, target, start, end, factor);
        // The wait comes after every step, the last included, so the end event fires a frame after
        // the end value is shown.
        co_await engine::NextFrame();
    }
    FireDone();
}

void AnimationCurveBehaviour::Apply(AnimationCurveType type, engine::Transform& target, Vec3 start,
                                    Vec3 end, float factor) const {
    // The factor is not clamped: from 0 to 10, a curve value of 1.2 gives 12.
    Vec3 v = start + (end - start) * factor;
    switch (type) {
        case AnimationCurveType::Position:
            if (IsUseLocalSpace)
                target.SetLocalPosition(v);
            else
                target.SetPosition(v);
            break;
        case AnimationCurveType::Rotation:
            // Rotation leaves v unused: both ends become quaternions and are blended by the same
            // unclamped factor.
            target.SetRotation(engine::NlerpUnclamped(engine::Quat::Euler(start),
                                                      engine::Quat::Euler(end), factor));
            break;
        case AnimationCurveType::Scale:
            target.SetLocalScale(v);
            break;
        default:
            break;
    }
}

// The quoted names are the keys the members are registered under. _isRevert is not among them, so
// the direction begins at its initial value.
void AnimationCurveBehaviour::Reflect(engine::TypeBuilder<AnimationCurveBehaviour>& t) {
    t.Field("Type", &AnimationCurveBehaviour::Type)
        .Field("AnimationCurve", &AnimationCurveBehaviour::AnimationCurve)
        .Field("Origin", &AnimationCurveBehaviour::Origin)
        .Field("Target", &AnimationCurveBehaviour::Target)
        .Field("OnMove", &AnimationCurveBehaviour::OnMove)
        .Field("OnMoveDone", &AnimationCurveBehaviour::OnMoveDone)
        .Field("OnRevert", &AnimationCurveBehaviour::OnRevert)
        .Field("OnRevertDone", &AnimationCurveBehaviour::OnRevertDone)
        .Field("IsUseLocalSpace", &AnimationCurveBehaviour::IsUseLocalSpace)
        .Field("Duration", &AnimationCurveBehaviour::Duration)
        .Method("StartAnimate", &AnimationCurveBehaviour::StartAnimate)
        .Method("Revert", &AnimationCurveBehaviour::Revert)
        .Method("Move", &AnimationCurveBehaviour::Move);
}
