/*
 * Runs the pulse as nested routines: the cycle starts a grow phase, waits for it, then does the
 * same with a shrink phase. The phases change the scale by a step per frame, and the public
 * methods start or stop these routines.
 */
#include "components/Scale.h"

#include "engine/Engine.h"

void Scale::SetScale(engine::Vec3 scale) {
    // Before the first enabling there is no _transform yet; take it now.
    if (!_transform) _transform = &transform();
    _transform->SetLocalScale(scale);
}

void Scale::SetScaleByTime(engine::Vec3) {
    StartRoutine(_StartScale());
}

void Scale::ScaleUp() {
    // Without this a running shrink phase would work against the new grow phase.
    StopAllRoutines();
    StartRoutine(StartScaleUp());
}

void Scale::ScaleDown() {
    StopAllRoutines();
    StartRoutine(StartScaleDown());
}

void Scale::StartScale() {
    StopAllRoutines();
    StartRoutine(_StartScale());
}

void Scale::Stop() {
    StopAllRoutines();
}

void Scale::OnEnable() {
    _transform = &transform();
    if (StartAutomatic) StartRoutine(_StartScale());
}

engine::Routine Scale::StartScaleUp() {
    // Only x is tested. From 1.0 with MaxSize 1.5 and steps of 0.25 it passes 1.25 and 1.5 and
    // ends at 1.75.
    while (MaxSize >= transform().localScale().x) {
        float dt = engine().time().deltaTime;
        transform().SetLocalScale(transform().localScale() + engine::Vec3::One() * dt * GrowFactor);
        co_await engine::NextFrame();
    }
}

engine::Routine Scale::StartScaleDown() {
    while (MinSize <= transform().localScale().x) {
        float dt = engine().time().deltaTime;
        transform().SetLocalScale(transform().localScale() - engine::Vec3::One() * dt * GrowFactor);
        co_await engine::NextFrame();
    }
}

engine::Routine Scale::_StartScale() {
    // Tested once per cycle: with IsLoop off at the start nothing happens, and clearing it midway
    // still lets the shrink phase finish.
    while (IsLoop) {
        co_await StartRoutine(StartScaleUp());
        co_await engine::WaitSeconds(engine().time().deltaTime);
        co_await StartRoutine(StartScaleDown());
        co_await engine::WaitSeconds(engine().time().deltaTime);
    }
}

void Scale::Reflect(engine::TypeBuilder<Scale>& t) {
    t.Field("MaxSize", &Scale::MaxSize)
        .Field("MinSize", &Scale::MinSize)
        .Field("GrowFactor", &Scale::GrowFactor)
        .Field("IsLoop", &Scale::IsLoop)
        .Field("StartAutomatic", &Scale::StartAutomatic)
        .Method("ScaleUp", &Scale::ScaleUp)
        .Method("ScaleDown", &Scale::ScaleDown)
        .Method("StartScale", &Scale::StartScale)
        .Method("Stop", &Scale::Stop);
}
