#pragma once
// A circle of `radius` around `offset`. It stays a circle under any scale: the
// world radius is radius × the larger of |scale x| and |scale y|.

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
    FF_COMPONENT(CircleCollider2D)
  public:
    float radius = 0.5f;

    bool OverlapPoint(Vec2 point) const override;
    Rect WorldBounds() const override;

    static void Reflect(TypeBuilder<CircleCollider2D>& t) {
        Collider2D::Reflect(t);
        t.Field("radius", &CircleCollider2D::radius);
    }
};

}  // namespace engine
