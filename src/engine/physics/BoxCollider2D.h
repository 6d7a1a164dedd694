#pragma once
// A rectangle of `size` centred on `offset`, turned and scaled with its object.

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
    FF_COMPONENT(BoxCollider2D)
  public:
    BoxCollider2D() : Collider2D(Kind::Box) {}

    Vec2 size{1, 1};

    bool OverlapPoint(Vec2 point) const override;
    // Inline and final: point queries call it for every box they pass.
    float Reach(Vec2 scale) const final {
        // The far corner of the box, grown by the tolerance on both axes.
        float x = std::fabs(offset.x) + std::fabs(size.x) * 0.5f;
        float y = std::fabs(offset.y) + std::fabs(size.y) * 0.5f;
        return std::sqrt(x * x + y * y) * std::max(std::fabs(scale.x), std::fabs(scale.y)) +
               2 * kBoundaryTolerance;
    }
    Rect WorldBounds() const override;

    static void Reflect(TypeBuilder<BoxCollider2D>& t) {
        Collider2D::Reflect(t);
        t.Field("size", &BoxCollider2D::size);
    }
};

}  // namespace engine
