#include "engine/media/Shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {
namespace {

using Bytes = std::array<uint8_t, 4>;

uint32_t Push(DrawList& list, Vec2 p, const Bytes& c, float u = 0, float v = 0) {
    return list.AddVertex({p.x, p.y, u, v, c[0], c[1], c[2], c[3]});
}

Vertex Solid(Vec2 p, const Bytes& c) {
    return {p.x, p.y, 0, 0, c[0], c[1], c[2], c[3]};
}

// The next point round a closed outline of n points.
uint32_t Next(uint32_t i, uint32_t n) {
    return i + 1 == n ? 0 : i + 1;
}

int Resolve(int segments, float radiusPixels) {
    return segments >= 3 ? segments : CircleSegments(radiusPixels);
}

void FillUnitCircle(std::vector<Vec2>& table, int segments) {
    table.resize(static_cast<size_t>(segments));
    for (int k = 0; k < segments; ++k) {
        float angle = 2 * kPi * static_cast<float>(k) / static_cast<float>(segments);
        table[static_cast<size_t>(k)] = {Cos(angle), Sin(angle)};
    }
}

// The points of a unit circle for a segment count, computed once per count: frames
// full of particles would otherwise spend their time in sine and cosine.
const Vec2* UnitCircle(int segments) {
    constexpr int kCachedUpTo = 256;
    if (segments > kCachedUpTo) {
        thread_local std::vector<Vec2> points;
        FillUnitCircle(points, segments);
        return points.data();
    }
    static std::array<std::vector<Vec2>, kCachedUpTo + 1> tables;
    std::vector<Vec2>& table = tables[static_cast<size_t>(segments)];
    if (table.empty()) FillUnitCircle(table, segments);
    return table.data();
}

Vec2 OnEllipse(Vec2 centre, Vec2 radii, Vec2 u) {
    return {centre.x + radii.x * u.x, centre.y + radii.y * u.y};
}

// Width of the soft edge in pixels: coverage falls from full to none across it,
// centred on the true edge, so a shape keeps its size. It is geometry, not a
// multisample buffer, so every renderer draws it alike.
constexpr float kFringe = 1.0f;
// Sharp corners (star tips) would throw the fringe far out along the miter.
constexpr float kMaxMiter = 4.0f;

float PlaneLength(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

Vec2 Normalized(Vec2 v) {
    float len = PlaneLength(v);
    return len > 0 ? v * (1 / len) : Vec2{};
}

// Per-point outward directions of a closed outline in screen pixels, each long
// enough that moving every point by one moves every edge by one pixel (x in
// out[0, n), y in out[n, 2n)); also how far inward the fringe may start without
// folding a thin shape over. Each step is a plain loop over arrays of floats
// whose every lane does its own work, so that the square roots and divisions of
// many points run in the vector unit side by side (the same operations, so the
// same results, as one point at a time).
float OutwardMiters(std::span<const Vec2> pts, std::vector<float>& out) {
    const size_t n = pts.size();
    thread_local std::vector<float> scratch;
    scratch.resize(3 * n);
    float* nx = scratch.data();  // unit normal of the edge from point i to the next
    float* ny = nx + n;
    float* len = ny + n;
    auto edge = [&](size_t i, size_t j) {
        const float dx = pts[j].x - pts[i].x, dy = pts[j].y - pts[i].y;
        const float l = std::sqrt(dx * dx + dy * dy);
        const float x = dy / l, y = -dx / l;  // unused when l is 0
        len[i] = l;
        nx[i] = l > 0 ? x : 0;
        ny[i] = l > 0 ? y : 0;
    };
    for (size_t i = 0; i + 1 < n; ++i) edge(i, i + 1);
    edge(n - 1, 0);
    float area2 = 0, perimeter = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 p = pts[i], q = pts[i + 1 == n ? 0 : i + 1];
        area2 += p.x * q.y - q.x * p.y;
        perimeter += len[i];
    }
    // The outward side of an edge depends on the winding.
    const float side = area2 >= 0 ? 1.0f : -1.0f;
    out.resize(2 * n);
    float* mx = out.data();
    float* my = mx + n;
    auto miter = [&](size_t i, size_t previous) {
        const float px = nx[previous] * side, py = ny[previous] * side;
        const float qx = nx[i] * side, qy = ny[i] * side;
        // Along the bisector, scaled by 1 / cos(half the turn): s / (s . next).
        const float sx = px + qx, sy = py + qy;
        const float along = sx * qx + sy * qy;
        const float sum2 = sx * sx + sy * sy;
        const float scale = 1 / along;
        // A sharp corner (a star tip) stops at the longest miter allowed.
        const float l = std::sqrt(sx * sx + sy * sy);
        const float unit = 1 / l;
        const float capX = l > 0 ? sx * unit : 0, capY = l > 0 ? sy * unit : 0;
        const bool within = along * along * kMaxMiter * kMaxMiter > sum2;
        mx[i] = within ? sx * scale : capX * kMaxMiter;
        my[i] = within ? sy * scale : capY * kMaxMiter;
    };
    miter(0, n - 1);
    for (size_t i = 1; i < n; ++i) miter(i, i - 1);
    // Twice the area over the perimeter: the radius of a disc, the width of a strip.
    float thickness = perimeter > 0 ? std::fabs(area2) / perimeter : 0;
    return std::min(kFringe * 0.5f, thickness * 0.5f);
}

// An outline already in screen pixels, seen whole from centre (convex, or a
// star about its middle): a fan from centre plus a fringe fading out around it.
void FillOutline(DrawList& list, Vec2 centre, std::span<const Vec2> pts, const Bytes& c) {
    const auto n = static_cast<uint32_t>(pts.size());
    if (n < 3) return;
    thread_local std::vector<float> miters;
    const float inset = OutwardMiters(pts, miters);
    const float* mx = miters.data();
    const float* my = mx + n;
    const Bytes clear = {c[0], c[1], c[2], 0};
    const auto mid = static_cast<uint32_t>(list.vertices.size());
    Vertex* v = list.AddVertices(1 + 2 * size_t{n});
    *v++ = Solid(centre, c);
    for (uint32_t i = 0; i < n; ++i) {
        const Vec2 m{mx[i], my[i]};
        *v++ = Solid(pts[i] - m * inset, c);
        *v++ = Solid(pts[i] + m * (kFringe - inset), clear);
    }
    uint32_t* t = list.AddIndices(9 * size_t{n});
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t in0 = mid + 1 + 2 * i, in1 = mid + 1 + 2 * Next(i, n);
        const uint32_t tri[9] = {mid, in0, in1, in0, in0 + 1, in1 + 1, in0, in1 + 1, in1};
        for (uint32_t k : tri) *t++ = k;
    }
}

// The turn from one point of a quarter arc of n segments to the next, kept per
// count: rounded rectangles of every frame ask for the same few.
struct ArcStep {
    float cs = 1, sn = 0;
};
ArcStep ArcStepOf(int n) {
    auto compute = [n] {
        const float step = kPi * 0.5f / static_cast<float>(n);
        return ArcStep{Cos(step), Sin(step)};
    };
    constexpr int kKeptUpTo = 64;
    if (n < 1 || n > kKeptUpTo) return compute();
    thread_local std::array<ArcStep, kKeptUpTo + 1> steps;
    thread_local std::array<bool, kKeptUpTo + 1> known{};
    const auto at = static_cast<size_t>(n);
    if (!known[at]) {
        steps[at] = compute();
        known[at] = true;
    }
    return steps[at];
}

// Local points mapped to screen pixels, in a reused buffer.
std::span<const Vec2> ToScreen(const Affine2& xf, std::span<const Vec2> local) {
    thread_local std::vector<Vec2> screen;
    screen.resize(local.size());
    for (size_t i = 0; i < local.size(); ++i) screen[i] = xf.Apply(local[i]);
    return screen;
}

}  // namespace

int CircleSegments(float radiusPixels) {
    // Keep the gap between the arc and its chords under a quarter pixel.
    constexpr float kMaxError = 0.25f;
    if (!(radiusPixels > kMaxError)) return 8;
    // Shapes keep their size from frame to frame: the answers for recent radii are
    // kept, by their bits (a radius of zero bits never gets here, so empty entries
    // never match).
    struct Known {
        uint32_t bits = 0;
        int segments = 0;
    };
    thread_local std::array<Known, 64> known{};
    uint32_t bits;
    std::memcpy(&bits, &radiusPixels, sizeof bits);
    Known& slot = known[(bits * 2654435761u) >> 26];
    if (slot.bits == bits) return slot.segments;
    float n = kPi / Acos(1 - kMaxError / radiusPixels);
    int segments = static_cast<int>(std::ceil(std::min(n, 256.0f) / 4)) * 4;
    slot = {bits, std::clamp(segments, 8, 256)};
    return slot.segments;
}

void AddEllipse(DrawList& list, const Affine2& xf, Vec2 centre, Vec2 radii, Color color,
                int segments) {
    int n = Resolve(segments, std::max(std::fabs(radii.x), std::fabs(radii.y)) * xf.MaxScale());
    thread_local std::vector<Vec2> points;
    points.resize(static_cast<size_t>(n));
    const Vec2* unit = UnitCircle(n);
    for (int i = 0; i < n; ++i)
        points[static_cast<size_t>(i)] = xf.Apply(OnEllipse(centre, radii, unit[i]));
    FillOutline(list, xf.Apply(centre), points, DrawList::ToBytes(color));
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
    const Bytes clear = {c[0], c[1], c[2], 0};
    // Four circles from the middle out: clear, solid, solid, clear; each soft
    // edge straddles its true circle (less so for a band under two pixels).
    const Vec2 mid = xf.Apply(centre);
    const float inset =
        std::min(kFringe * 0.5f, (outerRadius - innerRadius) * xf.MaxScale() * 0.25f);
    const auto first = static_cast<uint32_t>(list.vertices.size());
    const auto count = static_cast<uint32_t>(n);
    const Vec2* unit = UnitCircle(n);
    Vertex* v = list.AddVertices(4 * size_t{count});
    for (uint32_t i = 0; i < count; ++i) {
        Vec2 in = xf.Apply(OnEllipse(centre, {innerRadius, innerRadius}, unit[i]));
        Vec2 out = xf.Apply(OnEllipse(centre, {outerRadius, outerRadius}, unit[i]));
        Vec2 inward = Normalized(mid - in), outward = Normalized(out - mid);
        *v++ = Solid(in + inward * (kFringe - inset), clear);
        *v++ = Solid(in - inward * inset, c);
        *v++ = Solid(out - outward * inset, c);
        *v++ = Solid(out + outward * (kFringe - inset), clear);
    }
    uint32_t* t = list.AddIndices(18 * size_t{count});
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t a = first + 4 * i, b = first + 4 * Next(i, count);
        for (uint32_t k = 0; k < 3; ++k) {
            const uint32_t tri[6] = {a + k, a + k + 1, b + k + 1, a + k, b + k + 1, b + k};
            for (uint32_t index : tri) *t++ = index;
        }
    }
}

void AddRoundedRect(DrawList& list, const Affine2& xf, Rect rect, float radius, Color color,
                    int cornerSegments) {
    // Build in a frame scaled like the screen, so the corners stay circles
    // when the map stretches one axis more than the other (a wide bar, a button).
    const float sx = PlaneLength(Vec2{xf.a, xf.b}), sy = PlaneLength(Vec2{xf.c, xf.d});
    if (sx <= 0 || sy <= 0) return;
    const float unit = std::min(sx, sy);
    const Affine2 toScreen = xf * Affine2::Scale({1 / sx, 1 / sy});
    rect = {rect.x * sx, rect.y * sy, rect.width * sx, rect.height * sy};
    float r = std::clamp(radius * unit, 0.0f, std::min(rect.width, rect.height) * 0.5f);
    if (r <= 0) {
        AddQuad(list, toScreen, rect, color);
        return;
    }
    int n = cornerSegments > 0 ? cornerSegments : std::max(2, CircleSegments(r) / 4);
    // Corner centres in the order the arcs are walked (angles grow from +x towards +y).
    const std::array<Vec2, 4> centres = {Vec2{rect.x + rect.width - r, rect.y + rect.height - r},
                                         Vec2{rect.x + r, rect.y + rect.height - r},
                                         Vec2{rect.x + r, rect.y + r},
                                         Vec2{rect.x + rect.width - r, rect.y + r}};
    // Reused: building a frame's rounded rectangles allocates nothing once it has grown.
    thread_local std::vector<Vec2> points;
    points.clear();
    // One quarter arc, turned by 90 degrees for each corner: one sine and cosine per call.
    const ArcStep turn = ArcStepOf(n);
    const float cs = turn.cs, sn = turn.sn;
    for (int corner = 0; corner < 4; ++corner) {
        Vec2 d = corner == 0   ? Vec2{1, 0}
                 : corner == 1 ? Vec2{0, 1}
                 : corner == 2 ? Vec2{-1, 0}
                               : Vec2{0, -1};
        const Vec2 c = centres[static_cast<size_t>(corner)];
        for (int i = 0; i <= n; ++i) {
            points.push_back(toScreen.Apply({c.x + r * d.x, c.y + r * d.y}));
            d = {d.x * cs - d.y * sn, d.x * sn + d.y * cs};
        }
    }
    Vec2 middle = toScreen.Apply({rect.x + rect.width / 2, rect.y + rect.height / 2});
    FillOutline(list, middle, points, DrawList::ToBytes(color));
}

void AddConvexPolygon(DrawList& list, const Affine2& xf, std::span<const Vec2> points,
                      Color color) {
    if (points.size() < 3) return;
    Vec2 mean;
    for (Vec2 p : points) mean = mean + p;
    mean = mean * (1.0f / static_cast<float>(points.size()));
    FillOutline(list, xf.Apply(mean), ToScreen(xf, points), DrawList::ToBytes(color));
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
    const Bytes c = DrawList::ToBytes(color);
    const auto count = static_cast<uint32_t>(n);
    const Vec2* unit = UnitCircle(n);
    const auto mid = static_cast<uint32_t>(list.vertices.size());
    Vertex* v = list.AddVertices(1 + kRings * size_t{count});
    *v++ = Solid(xf.Apply(centre), c);
    for (int ring = 1; ring <= kRings; ++ring) {
        float f = static_cast<float>(ring) / kRings;
        Color rc = color;
        rc.a = color.a * (1 - f) * (1 - f);
        Bytes cr = DrawList::ToBytes(rc);
        for (uint32_t i = 0; i < count; ++i)
            *v++ = Solid(xf.Apply(OnEllipse(centre, {radius * f, radius * f}, unit[i])), cr);
    }
    auto at = [&](uint32_t ring, uint32_t i) { return mid + 1 + (ring - 1) * count + i; };
    uint32_t* t = list.AddIndices(3 * size_t{count} * (2 * kRings - 1));
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t tri[3] = {mid, at(1, i), at(1, Next(i, count))};
        for (uint32_t index : tri) *t++ = index;
    }
    for (uint32_t ring = 1; ring < kRings; ++ring) {
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t j = Next(i, count);
            const uint32_t tri[6] = {at(ring, i), at(ring + 1, i), at(ring + 1, j),
                                     at(ring, i), at(ring + 1, j), at(ring, j)};
            for (uint32_t index : tri) *t++ = index;
        }
    }
}

}  // namespace engine
