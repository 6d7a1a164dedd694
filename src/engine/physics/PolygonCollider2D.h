#pragma once
// A convex polygon through `points` (local units, moved by `offset`). Points
// may go either way round: the shape is always kept counter-clockwise. Points
// that do not trace a convex polygon (a dent, a spike, a crossing) are
// replaced by their convex hull and a log line says so; points that enclose
// no area give a shape that contains nothing. The shape is rebuilt whenever
// `points` changes, so scene data, copies and code may all set it directly.

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
    FF_COMPONENT(PolygonCollider2D)
  public:
    std::vector<Vec2> points;

    bool OverlapPoint(Vec2 point) const override;
    Rect WorldBounds() const override;
    // The convex, counter-clockwise outline in use (local units, before offset).
    const std::vector<Vec2>& ShapePoints() const;

    static void Reflect(TypeBuilder<PolygonCollider2D>& t) {
        Collider2D::Reflect(t);
        t.Field("points", &PolygonCollider2D::points);
    }

  private:
    void RebuildIfChanged() const;

    mutable std::vector<Vec2> builtFrom_;
    mutable std::vector<Vec2> shape_;
};

}  // namespace engine
