#pragma once
// A rectangle of `size` centred on `offset`, turned and scaled with its object.

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
    FF_COMPONENT(BoxCollider2D)
  public:
    Vec2 size{1, 1};

    bool OverlapPoint(Vec2 point) const override;
    Rect WorldBounds() const override;

    static void Reflect(TypeBuilder<BoxCollider2D>& t) {
        Collider2D::Reflect(t);
        t.Field("size", &BoxCollider2D::size);
    }
};

}  // namespace engine
