/*
 * Tests points against the turned and scaled box and computes its world bounds, reading the
 * transform afresh on each call.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/WorldFrame2D.h"

namespace engine {

bool BoxCollider2D::OverlapPoint(Vec2 point) const {
    WorldFrame2D f = WorldFrame2D::Of(transform());
    float hx = std::fabs(size.x * f.scale.x) * 0.5f;
    float hy = std::fabs(size.y * f.scale.y) * 0.5f;
    // A box flattened on either axis holds nothing, not even points within the tolerance; NaN
    // extents end here too.
    if (!(hx > 0 && hy > 0)) return false;
    Vec2 d = f.ToAxes(point, f.ToWorld(offset));
    return std::fabs(d.x) <= hx + kBoundaryTolerance && std::fabs(d.y) <= hy + kBoundaryTolerance;
}

Rect BoxCollider2D::WorldBounds() const {
    WorldFrame2D f = WorldFrame2D::Of(transform());
    Vec2 h = size * 0.5f;
    // All four corners are needed, because under rotation any of them can be the extreme one.
    Vec2 corners[4] = {f.ToWorld(offset + Vec2{-h.x, -h.y}), f.ToWorld(offset + Vec2{h.x, -h.y}),
                       f.ToWorld(offset + Vec2{h.x, h.y}), f.ToWorld(offset + Vec2{-h.x, h.y})};
    return BoundsOf(corners, 4);
}

}  // namespace engine
