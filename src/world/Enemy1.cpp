/*
 * A routine turns the piece, circles it round its target and pins a shadow to its entity, pausing
 * between steps for the last frame's duration.
 */
#include "world/Enemy1.h"

#include "engine/Engine.h"

void Enemy1::Reflect(engine::TypeBuilder<Enemy1>& t) {
    t.Field("m_rotateSpeed", &Enemy1::m_rotateSpeed)
        .Field("m_direction", &Enemy1::m_direction)
        .Field("target", &Enemy1::target)
        .Field("entity", &Enemy1::entity)
        .Field("speedRotateAroundAnObject", &Enemy1::speedRotateAroundAnObject)
        .Field("rotatingAroundAnObject", &Enemy1::rotatingAroundAnObject)
        .Field("isShadow", &Enemy1::isShadow);
}

engine::Routine Enemy1::Move() {
    // One step per wait, for as long as the component is enabled.
    for (;;) {
        float dt = engine().time().deltaTime;
        engine::Transform& self = transform();
        // With the default fields this is -1 * 180 * 1.2 = -216 degrees per second, or -3.6
        // degrees in a 1/60 s frame.
        self.Rotate({0, 0, m_direction * kBaseDegreesPerSecond * dt * m_rotateSpeed});
        if (rotatingAroundAnObject && target)
            self.RotateAround(target->transform().position(), self.forward(),
                              dt * speedRotateAroundAnObject);
        // Set after the circling, so a shadow's position is the entity's plus the offset, whatever
        // RotateAround did.
        if (isShadow && entity) self.SetPosition(entity->transform().position() + kShadowOffset);
        co_await engine::WaitSeconds(engine().time().deltaTime);
    }
}
