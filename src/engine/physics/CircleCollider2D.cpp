/*
 * Tests points against the circle and bounds it, both using the same world centre and radius.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/WorldFrame2D.h"

namespace engine {

bool CircleCollider2D::OverlapPoint(Vec2 point) const {
    WorldFrame2D f = WorldFrame2D::Of(transform());
    float r = radius * std::max(std::fabs(f.scale.x), std::fabs(f.scale.y));
    // A zero, negative or NaN radius holds no point, despite the tolerance added below.
    if (!(r > 0)) return false;
    Vec2 d = point - f.ToWorld(offset);
    float reach = r + kBoundaryTolerance;
    return d.x * d.x + d.y * d.y <= reach * reach;
}

Rect CircleCollider2D::WorldBounds() const {
    WorldFrame2D f = WorldFrame2D::Of(transform());
    float r = radius * std::max(std::fabs(f.scale.x), std::fabs(f.scale.y));
    Vec2 c = f.ToWorld(offset);
    // Two opposite corners are enough, since turning a circle does not change its extent.
    Vec2 box[2] = {c - Vec2{r, r}, c + Vec2{r, r}};
    return BoundsOf(box, 2);
}

}  // namespace engine
