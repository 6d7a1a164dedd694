#include "world/StarScript.h"

#include "engine/Engine.h"
#include "engine/core/GameObject.h"

void StarScript::Awake() {
    rg2D = gameObject().GetComponent<engine::Rigidbody2D>();
    _transform = &transform();
    // Taken here rather than in Start: a star activated during a frame is moved
    // by that frame's physics before its Start runs, which would shift its home.
    m_originalPos = _transform->localPosition();
}

void StarScript::OnEnable() {
    engine::Random& random = engine().random();
    float vy = random.Range(3.0f, 5.0f);
    float speed = random.Range(0.3f, 0.65f);
    float side = random.Range(0.0f, 1.0f) <= 0.5f ? -1.0f : 1.0f;
    if (rg2D) rg2D->velocity = {speed * side, vy};
    _transform->SetRotation(engine::Quat::Euler(0, 0, random.Range(0.0f, 360.0f)));
    StartRoutine(Rotate());
}

void StarScript::OnDisable() {
    _transform->SetLocalPosition(m_originalPos);
    StopAllRoutines();
}

engine::Routine StarScript::Rotate() {
    // Each pass is one spin step and a wait, as if the routine restarted itself.
    for (;;) {
        _transform->Rotate({0, 0, 180 * engine().time().deltaTime});
        co_await engine::WaitSeconds(engine().time().deltaTime);
    }
}
