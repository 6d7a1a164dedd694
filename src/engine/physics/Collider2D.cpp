/*
 * Holds what the shapes share: bounds building, and joining or leaving the physics lists as the
 * component's state changes.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"

namespace engine {

Rect Collider2D::BoundsOf(const Vec2* points, size_t count) {
    if (count == 0) return {};
    Vec2 lo = points[0], hi = points[0];
    for (size_t i = 1; i < count; ++i) {
        lo = {std::min(lo.x, points[i].x), std::min(lo.y, points[i].y)};
        hi = {std::max(hi.x, points[i].x), std::max(hi.y, points[i].y)};
    }
    // Wider than the tolerance itself: rounding in a turned placement adds to it.
    const float t = 10 * kBoundaryTolerance;
    // The margin t is 1e-4 on each side, so even a single point yields a rectangle 2e-4 wide and
    // high.
    return {lo.x - t, lo.y - t, hi.x - lo.x + 2 * t, hi.y - lo.y + 2 * t};
}

void Collider2D::OnEnable() {
    engine().physics().AddCollider(this);
}

void Collider2D::OnDisable() {
    engine().physics().RemoveCollider(this);
}

// Harmless after OnDisable: removing a collider that is not listed changes nothing.
void Collider2D::OnDestroy() {
    engine().physics().RemoveCollider(this);
}

}  // namespace engine
