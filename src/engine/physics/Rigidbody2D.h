#pragma once
// A 2D body that moves its scene object. Dynamic bodies fall under gravity ×
// gravityScale and slow down by `drag`; kinematic bodies move by their
// velocities only; static bodies stay put. Bodies do not collide with each
// other or with colliders: the game only throws stars that fly freely.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody2D : public Component {
    FF_COMPONENT(Rigidbody2D)
  public:
    Vec2 velocity;              // world units per second
    float angularVelocity = 0;  // degrees per second, counter-clockwise
    float gravityScale = 1;
    float drag = 0;  // linear: velocity × 1 / (1 + drag × h) per sub-step
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    bool simulated = true;  // false: the body is left alone

    // Register with and leave Physics2D; a subclass that overrides them calls these.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<Rigidbody2D>& t) {
        t.Field("velocity", &Rigidbody2D::velocity)
            .Field("angularVelocity", &Rigidbody2D::angularVelocity)
            .Field("gravityScale", &Rigidbody2D::gravityScale)
            .Field("drag", &Rigidbody2D::drag)
            .Field("bodyType", &Rigidbody2D::bodyType)
            .Field("simulated", &Rigidbody2D::simulated);
    }
};

}  // namespace engine
