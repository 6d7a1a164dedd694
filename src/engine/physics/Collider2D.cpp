#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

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
    return {lo.x - t, lo.y - t, hi.x - lo.x + 2 * t, hi.y - lo.y + 2 * t};
}

bool Collider2D::MayHold(Vec2 point) const {
    const Transform& t = transform();
    Vec3 s = t.lossyScale();
    Vec3 o = t.position();
    float reach = Reach({s.x, s.y});
    // Rounding in the exact test grows with the size of the numbers it works on;
    // an infinite or undefined number anywhere leaves the answer to the exact test.
    float magnitude = std::fabs(o.x) + std::fabs(o.y) + std::fabs(point.x) + std::fabs(point.y);
    float r = reach + 1e-4f + 1e-5f * (magnitude + reach);
    float dx = point.x - o.x, dy = point.y - o.y;
    return !(dx * dx + dy * dy > r * r);
}

void Collider2D::OnEnable() {
    engine().physics().AddCollider(this);
}

void Collider2D::OnDisable() {
    engine().physics().RemoveCollider(this);
}

void Collider2D::OnDestroy() {
    engine().physics().RemoveCollider(this);
}

}  // namespace engine
