/*
 * Answers point and bounds queries against a convex outline that is derived from the public
 * `points`. The queries and ShapePoints first call RebuildIfChanged, which compares `points` with
 * the copy it last built from, and then use the cached shape_. Corners are placed in the world on
 * every call, so only a change of `points` costs a rebuild. The const methods write the mutable
 * caches, so calls on one collider must not run in parallel.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/ConvexHull.h"
#include "engine/physics/WorldFrame2D.h"

namespace engine {

void PolygonCollider2D::RebuildIfChanged() const {
    if (points == builtFrom_) return;
    // Stored before the checks below, so an unusable outline is logged once per change and not at
    // every query.
    builtFrom_ = points;
    shape_ = ConvexHull(points);
    if (shape_.size() < 3) {
        shape_.clear();
        if (!points.empty())
            Log::Write("PolygonCollider2D on \"" + gameObject().name +
                       "\": points enclose no area; the collider contains nothing");
    } else if (!IsConvexOutline(points)) {
        Log::Write("PolygonCollider2D on \"" + gameObject().name +
                   "\": points are not convex; using their convex hull");
    }
}

const std::vector<Vec2>& PolygonCollider2D::ShapePoints() const {
    RebuildIfChanged();
    return shape_;
}

bool PolygonCollider2D::OverlapPoint(Vec2 point) const {
    RebuildIfChanged();
    if (shape_.empty()) return false;
    WorldFrame2D f = WorldFrame2D::Of(transform());
    // A mirrored placement (one negative scale) turns the outline clockwise.
    float flip = f.scale.x * f.scale.y;
    // A zero scale on either axis flattens the outline to a line or a point.
    if (flip == 0) return false;
    float side = flip > 0 ? 1.0f : -1.0f;
    const float tol2 = kBoundaryTolerance * kBoundaryTolerance;
    // Starting at the last corner makes the closing edge the first one tested.
    Vec2 a = f.ToWorld(shape_.back() + offset);
    for (Vec2 local : shape_) {
        Vec2 b = f.ToWorld(local + offset);
        Vec2 e = b - a;
        // Cross product = signed distance from the edge line × edge length.
        float c = side * (e.x * (point.y - a.y) - e.y * (point.x - a.x));
        // Both sides are squared to avoid a root: 0.1 outside an edge of length 2 gives c = -0.2,
        // so 0.04 is compared with tol2 × 4.
        if (c < 0 && c * c > tol2 * (e.x * e.x + e.y * e.y)) return false;
        a = b;
    }
    return true;
}

Rect PolygonCollider2D::WorldBounds() const {
    RebuildIfChanged();
    WorldFrame2D f = WorldFrame2D::Of(transform());
    if (shape_.empty()) return {};
    // Grown corner by corner: no allocation per query.
    Vec2 box[2] = {f.ToWorld(shape_[0] + offset), f.ToWorld(shape_[0] + offset)};
    for (Vec2 local : shape_) {
        Vec2 p = f.ToWorld(local + offset);
        box[0] = {std::min(box[0].x, p.x), std::min(box[0].y, p.y)};
        box[1] = {std::max(box[1].x, p.x), std::max(box[1].y, p.y)};
    }
    return BoundsOf(box, 2);
}

}  // namespace engine
