#pragma once
// A circle of `radius` around `offset`. It stays a circle under any scale: the
// world radius is radius × the larger of |scale x| and |scale y|.

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
    FF_COMPONENT(CircleCollider2D)
  public:
    CircleCollider2D() : Collider2D(Kind::Circle) {}

    float radius = 0.5f;

    bool OverlapPoint(Vec2 point) const override;
    // Inline and final: point queries call it for every circle they pass.
    float Reach(Vec2 scale) const final {
        float centre = std::sqrt(offset.x * offset.x + offset.y * offset.y);
        return (centre + std::fabs(radius)) * std::max(std::fabs(scale.x), std::fabs(scale.y)) +
               2 * kBoundaryTolerance;
    }
    Rect WorldBounds() const override;

    static void Reflect(TypeBuilder<CircleCollider2D>& t) {
        Collider2D::Reflect(t);
        t.Field("radius", &CircleCollider2D::radius);
    }
};

}  // namespace engine
