#pragma once
// Shape helpers that append triangles to a draw list. Each takes a map from
// its local units to screen pixels (pass {} for plain pixels). Solid shapes
// carry uv (0, 0) and draw with the list's current texture, so keep
// kWhiteTexture set for plain colour. Round and slanted shapes get smooth
// edges from the geometry itself: a one-pixel fringe that fades to clear, which
// every renderer draws the same (GL ES 2, WebGL 1, the software rasterizer).

#include <span>

#include "engine/core/Math.h"
#include "engine/media/Affine2.h"
#include "engine/media/DrawList.h"

namespace engine {

// Segments for a smooth circle of this radius in screen pixels (a multiple of 4, 8..256).
int CircleSegments(float radiusPixels);

// Filled ellipse; segments 0 picks a count from the on-screen size.
void AddEllipse(DrawList& list, const Affine2& xf, Vec2 centre, Vec2 radii, Color color,
                int segments = 0);
// Filled circle; segments 0 picks a count from the on-screen size.
void AddCircle(DrawList& list, const Affine2& xf, Vec2 centre, float radius, Color color,
               int segments = 0);
// Band between two circles.
void AddRing(DrawList& list, const Affine2& xf, Vec2 centre, float innerRadius, float outerRadius,
             Color color, int segments = 0);
// Rectangle with circular corners whatever the map's scale: the radius is in
// units of the map's shorter axis, clamped to half the shorter side.
void AddRoundedRect(DrawList& list, const Affine2& xf, Rect rect, float radius, Color color,
                    int cornerSegments = 0);
// Polygon filled from the mean of its points: convex, or a star about its
// middle (which a fan from a corner would get wrong); either winding.
void AddConvexPolygon(DrawList& list, const Affine2& xf, std::span<const Vec2> points, Color color);
// Textured or solid quad: the local corner (x, y) takes uv (uv.x, uv.y) and the corner
// (x + width, y + height) takes (uv.x + uv.width, uv.y + uv.height).
void AddQuad(DrawList& list, const Affine2& xf, Rect local, Color color, Rect uv = {0, 0, 1, 1});
// Quad of size pixels centred on centre, turned counter-clockwise on screen by degrees.
void AddRotatedQuad(DrawList& list, Vec2 centre, Vec2 size, float degrees, Color color,
                    Rect uv = {0, 0, 1, 1});
// Segment with square ends, thickness across it.
void AddLine(DrawList& list, const Affine2& xf, Vec2 from, Vec2 to, float thickness, Color color);
// Soft disc: color at the centre, alpha falling off as (1 - r/radius)^2 to 0 at the rim.
void AddGlow(DrawList& list, const Affine2& xf, Vec2 centre, float radius, Color color,
             int segments = 0);

}  // namespace engine
