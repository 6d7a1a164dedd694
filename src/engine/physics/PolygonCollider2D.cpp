#include "engine/physics/PolygonCollider2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/ConvexHull.h"
#include "engine/physics/WorldFrame2D.h"

namespace engine {

void PolygonCollider2D::RebuildIfChanged() const {
    if (points == builtFrom_) return;
    builtFrom_ = points;
    shape_ = ConvexHull(points);
    reachValid_ = false;
    minSin_ = minSinHalf_ = 1;
    for (size_t i = 0; i < shape_.size() && shape_.size() >= 3; ++i) {
        Vec2 v = shape_[i];
        Vec2 u = shape_[(i + shape_.size() - 1) % shape_.size()] - v;
        Vec2 w = shape_[(i + 1) % shape_.size()] - v;
        float lengths = std::sqrt(u.x * u.x + u.y * u.y) * std::sqrt(w.x * w.x + w.y * w.y);
        float sine = std::fabs(u.x * w.y - u.y * w.x) / lengths;
        float cosine = (u.x * w.x + u.y * w.y) / lengths;
        minSin_ = std::min(minSin_, sine);
        minSinHalf_ = std::min(minSinHalf_, std::sqrt(std::max(0.0f, (1 - cosine) * 0.5f)));
    }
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

float PolygonCollider2D::Reach(Vec2 scale) const {
    RebuildIfChanged();
    if (shape_.empty()) return 0;  // contains nothing
    float ax = std::fabs(scale.x), ay = std::fabs(scale.y);
    float lo = std::min(ax, ay), hi = std::max(ax, ay);
    if (!(lo > 0) || !(hi < std::numeric_limits<float>::infinity()))
        return std::numeric_limits<float>::infinity();
    if (!reachValid_ || !(offset == reachOffset_)) {
        localReach_ = 0;
        for (Vec2 p : shape_) {
            Vec2 q = p + offset;
            localReach_ = std::max(localReach_, std::sqrt(q.x * q.x + q.y * q.y));
        }
        reachOffset_ = offset;
        reachValid_ = true;
    }
    // The tolerance band of two edges meets beyond a corner at tolerance / sin(angle / 2).
    // A uniform scale keeps the angles; an uneven one can sharpen them, but
    // sin(angle / 2) stays above sin(angle) × lo / (2 hi).
    float sinHalf = std::max(minSin_ * lo / (2 * hi), ax == ay ? minSinHalf_ : 0.0f);
    if (!(sinHalf > 1e-6f)) return std::numeric_limits<float>::infinity();
    return localReach_ * hi + 2 * kBoundaryTolerance / sinHalf;
}

bool PolygonCollider2D::OverlapPoint(Vec2 point) const {
    RebuildIfChanged();
    if (shape_.empty()) return false;
    WorldFrame2D f = WorldFrame2D::Of(transform());
    // A mirrored placement (one negative scale) turns the outline clockwise.
    float flip = f.scale.x * f.scale.y;
    if (flip == 0) return false;
    float side = flip > 0 ? 1.0f : -1.0f;
    const float tol2 = kBoundaryTolerance * kBoundaryTolerance;
    Vec2 a = f.ToWorld(shape_.back() + offset);
    for (Vec2 local : shape_) {
        Vec2 b = f.ToWorld(local + offset);
        Vec2 e = b - a;
        // Cross product = signed distance from the edge line × edge length.
        float c = side * (e.x * (point.y - a.y) - e.y * (point.x - a.x));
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
