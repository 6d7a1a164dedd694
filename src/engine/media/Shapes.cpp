#include "engine/media/Shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine {
namespace {

using Bytes = std::array<uint8_t, 4>;

uint32_t Push(DrawList& list, Vec2 p, const Bytes& c, float u = 0, float v = 0) {
    return list.AddVertex({p.x, p.y, u, v, c[0], c[1], c[2], c[3]});
}

int Resolve(int segments, float radiusPixels) {
    return segments >= 3 ? segments : CircleSegments(radiusPixels);
}

// The points of a unit circle for a segment count, computed once per count: frames
// full of particles would otherwise spend their time in sine and cosine.
const Vec2& UnitCirclePoint(int i, int segments) {
    constexpr int kCachedUpTo = 256;
    if (segments > kCachedUpTo) {
        thread_local Vec2 point;
        float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        point = {Cos(angle), Sin(angle)};
        return point;
    }
    static std::array<std::vector<Vec2>, kCachedUpTo + 1> tables;
    std::vector<Vec2>& table = tables[static_cast<size_t>(segments)];
    if (table.empty()) {
        table.resize(static_cast<size_t>(segments));
        for (int k = 0; k < segments; ++k) {
            float angle = 2 * kPi * static_cast<float>(k) / static_cast<float>(segments);
            table[static_cast<size_t>(k)] = {Cos(angle), Sin(angle)};
        }
    }
    return table[static_cast<size_t>(i)];
}

Vec2 OnEllipse(Vec2 centre, Vec2 radii, int i, int segments) {
    const Vec2& u = UnitCirclePoint(i, segments);
    return {centre.x + radii.x * u.x, centre.y + radii.y * u.y};
}

}  // namespace

int CircleSegments(float radiusPixels) {
    // Keep the gap between the arc and its chords under a quarter pixel.
    constexpr float kMaxError = 0.25f;
    if (!(radiusPixels > kMaxError)) return 8;
    float n = kPi / Acos(1 - kMaxError / radiusPixels);
    int segments = static_cast<int>(std::ceil(std::min(n, 256.0f) / 4)) * 4;
    return std::clamp(segments, 8, 256);
}

void AddEllipse(DrawList& list, const Affine2& xf, Vec2 centre, Vec2 radii, Color color,
                int segments) {
    int n = Resolve(segments, std::max(std::fabs(radii.x), std::fabs(radii.y)) * xf.MaxScale());
    Bytes c = DrawList::ToBytes(color);
    uint32_t mid = Push(list, xf.Apply(centre), c);
    for (int i = 0; i < n; ++i) Push(list, xf.Apply(OnEllipse(centre, radii, i, n)), c);
    for (int i = 0; i < n; ++i) {
        auto a = static_cast<uint32_t>(1 + i);
        auto b = static_cast<uint32_t>(1 + (i + 1) % n);
        list.AddTriangle(mid, mid + a, mid + b);
    }
}

void AddCircle(DrawList& list, const Affine2& xf, Vec2 centre, float radius, Color color,
               int segments) {
    AddEllipse(list, xf, centre, {radius, radius}, color, segments);
}

void AddRing(DrawList& list, const Affine2& xf, Vec2 centre, float innerRadius, float outerRadius,
             Color color, int segments) {
    if (innerRadius <= 0) {
        AddCircle(list, xf, centre, outerRadius, color, segments);
        return;
    }
    if (outerRadius <= innerRadius) return;
    int n = Resolve(segments, outerRadius * xf.MaxScale());
    Bytes c = DrawList::ToBytes(color);
    auto first = static_cast<uint32_t>(list.vertices.size());
    for (int i = 0; i < n; ++i) {
        Push(list, xf.Apply(OnEllipse(centre, {innerRadius, innerRadius}, i, n)), c);
        Push(list, xf.Apply(OnEllipse(centre, {outerRadius, outerRadius}, i, n)), c);
    }
    for (int i = 0; i < n; ++i) {
        uint32_t in0 = first + static_cast<uint32_t>(2 * i);
        uint32_t in1 = first + static_cast<uint32_t>(2 * ((i + 1) % n));
        list.AddTriangle(in0, in0 + 1, in1 + 1);
        list.AddTriangle(in0, in1 + 1, in1);
    }
}

void AddRoundedRect(DrawList& list, const Affine2& xf, Rect rect, float radius, Color color,
                    int cornerSegments) {
    float r = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
    if (r <= 0) {
        AddQuad(list, xf, rect, color);
        return;
    }
    int n =
        cornerSegments > 0 ? cornerSegments : std::max(2, CircleSegments(r * xf.MaxScale()) / 4);
    // Corner centres in the order the arcs are walked (angles grow from +x towards +y).
    const std::array<Vec2, 4> centres = {Vec2{rect.x + rect.width - r, rect.y + rect.height - r},
                                         Vec2{rect.x + r, rect.y + rect.height - r},
                                         Vec2{rect.x + r, rect.y + r},
                                         Vec2{rect.x + rect.width - r, rect.y + r}};
    // Reused: building a frame's rounded rectangles allocates nothing once it has grown.
    thread_local std::vector<Vec2> points;
    points.clear();
    // One quarter arc, turned by 90 degrees for each corner: one sine and cosine per call.
    const float step = kPi * 0.5f / static_cast<float>(n);
    const float cs = Cos(step), sn = Sin(step);
    for (int corner = 0; corner < 4; ++corner) {
        Vec2 d = corner == 0   ? Vec2{1, 0}
                 : corner == 1 ? Vec2{0, 1}
                 : corner == 2 ? Vec2{-1, 0}
                               : Vec2{0, -1};
        const Vec2 c = centres[static_cast<size_t>(corner)];
        for (int i = 0; i <= n; ++i) {
            points.push_back({c.x + r * d.x, c.y + r * d.y});
            d = {d.x * cs - d.y * sn, d.x * sn + d.y * cs};
        }
    }
    AddConvexPolygon(list, xf, points, color);
}

void AddConvexPolygon(DrawList& list, const Affine2& xf, std::span<const Vec2> points,
                      Color color) {
    if (points.size() < 3) return;
    Bytes c = DrawList::ToBytes(color);
    uint32_t first = Push(list, xf.Apply(points[0]), c);
    for (size_t i = 1; i < points.size(); ++i) Push(list, xf.Apply(points[i]), c);
    for (uint32_t i = 1; i + 1 < points.size(); ++i)
        list.AddTriangle(first, first + i, first + i + 1);
}

void AddQuad(DrawList& list, const Affine2& xf, Rect local, Color color, Rect uv) {
    Bytes c = DrawList::ToBytes(color);
    float x1 = local.x + local.width, y1 = local.y + local.height;
    float u1 = uv.x + uv.width, v1 = uv.y + uv.height;
    uint32_t i = Push(list, xf.Apply({local.x, local.y}), c, uv.x, uv.y);
    Push(list, xf.Apply({x1, local.y}), c, u1, uv.y);
    Push(list, xf.Apply({x1, y1}), c, u1, v1);
    Push(list, xf.Apply({local.x, y1}), c, uv.x, v1);
    list.AddTriangle(i, i + 1, i + 2);
    list.AddTriangle(i, i + 2, i + 3);
}

void AddRotatedQuad(DrawList& list, Vec2 centre, Vec2 size, float degrees, Color color, Rect uv) {
    AddQuad(list, Affine2::TRS(centre, degrees, size), {-0.5f, -0.5f, 1, 1}, color, uv);
}

void AddLine(DrawList& list, const Affine2& xf, Vec2 from, Vec2 to, float thickness, Color color) {
    Vec2 d = to - from;
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len <= 0 || thickness <= 0) return;
    Vec2 n = Vec2{-d.y, d.x} * (thickness * 0.5f / len);
    const std::array<Vec2, 4> corners = {from + n, to + n, to - n, from - n};
    AddConvexPolygon(list, xf, corners, color);
}

void AddGlow(DrawList& list, const Affine2& xf, Vec2 centre, float radius, Color color,
             int segments) {
    if (radius <= 0) return;
    int n = Resolve(segments, radius * xf.MaxScale());
    // Rings at 0, 1/3, 2/3 and 1 of the radius; alpha follows (1 - r)^2 between them.
    constexpr int kRings = 3;
    Bytes c = DrawList::ToBytes(color);
    uint32_t mid = Push(list, xf.Apply(centre), c);
    for (int ring = 1; ring <= kRings; ++ring) {
        float f = static_cast<float>(ring) / kRings;
        Color rc = color;
        rc.a = color.a * (1 - f) * (1 - f);
        Bytes cr = DrawList::ToBytes(rc);
        for (int i = 0; i < n; ++i)
            Push(list, xf.Apply(OnEllipse(centre, {radius * f, radius * f}, i, n)), cr);
    }
    auto at = [&](int ring, int i) {
        return mid + 1 + static_cast<uint32_t>((ring - 1) * n + (i % n));
    };
    for (int i = 0; i < n; ++i) list.AddTriangle(mid, at(1, i), at(1, i + 1));
    for (int ring = 1; ring < kRings; ++ring) {
        for (int i = 0; i < n; ++i) {
            list.AddTriangle(at(ring, i), at(ring + 1, i), at(ring + 1, i + 1));
            list.AddTriangle(at(ring, i), at(ring + 1, i + 1), at(ring, i + 1));
        }
    }
}

}  // namespace engine
