/*
 * Turns a sprite's primitives into draw list triangles through the shape helpers, and keeps
 * sprites by name. DrawSprite tints each primitive and passes the visible ones to DrawPrimitive,
 * which picks the helper and the map from the shape's own units to pixels. SpriteLibrary hands out
 * shared read-only sprites, so a caller can keep one after it has been replaced.
 */
#include "engine/media/Sprite.h"

#include <algorithm>

#include "engine/media/Shapes.h"

namespace engine {
namespace {

Color Tinted(Color c, Color tint) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

// Polygon and line points, like the shapes, live in the primitive's own frame:
// scaled by its size, turned by its rotation, moved to its centre.
Affine2 PrimitiveFrame(const SpritePrimitive& p) {
    return Affine2::TRSYUp(p.center, p.rotation, p.size);
}

// Points go through the frame first, so the thickness stays in box units and isn't stretched by
// the primitive's size. Fewer than two points draw nothing.
void DrawLine(DrawList& list, const Affine2& boxToPixels, const SpritePrimitive& p, Color c) {
    const Affine2 frame = PrimitiveFrame(p);
    for (size_t i = 0; i + 1 < p.points.size(); ++i) {
        Vec2 from = frame.Apply(p.points[i]), to = frame.Apply(p.points[i + 1]);
        AddLine(list, boxToPixels, from, to, p.radius, c);
        // Round joints so bends show no notch.
        if (i + 2 < p.points.size()) AddCircle(list, boxToPixels, to, p.radius * 0.5f, c);
    }
}

void DrawPrimitive(DrawList& list, const Affine2& boxToPixels, const SpritePrimitive& p, Color c) {
    // Shapes are laid out around the primitive's centre, turned with it.
    const Affine2 turned = boxToPixels * Affine2::TRSYUp(p.center, p.rotation, {1, 1});
    const Vec2 half = p.size * 0.5f;
    switch (p.kind) {
        case ShapeKind::Rect:
            AddQuad(list, turned, {-half.x, -half.y, p.size.x, p.size.y}, c);
            break;
        case ShapeKind::RoundedRect:
            AddRoundedRect(list, turned, {-half.x, -half.y, p.size.x, p.size.y}, p.radius, c);
            break;
        case ShapeKind::Circle:
            AddEllipse(list, turned, {0, 0}, half, c);
            break;
        case ShapeKind::Ring: {
            // For size (1, 0.6) and radius 0.1 the outer radius is 0.3 and the inner 0.2; a
            // thickness above the outer radius gives an inner radius of 0.
            float outer = std::min(half.x, half.y);
            AddRing(list, turned, {0, 0}, std::max(0.0f, outer - p.radius), outer, c);
            break;
        }
        case ShapeKind::Polygon:
            AddConvexPolygon(list, boxToPixels * PrimitiveFrame(p), p.points, c);
            break;
        case ShapeKind::Line:
            DrawLine(list, boxToPixels, p, c);
            break;
        case ShapeKind::Glow:
            // The frame already scales by size, so a radius of 0.5 fills its full width and
            // height.
            AddGlow(list, boxToPixels * PrimitiveFrame(p), {0, 0}, 0.5f, c);
            break;
    }
}

}  // namespace

void DrawSprite(DrawList& list, const Sprite& sprite, const Affine2& boxToPixels, Color tint) {
    for (const SpritePrimitive& p : sprite.primitives) {
        Color c = Tinted(p.color, tint);
        if (c.a > 0) DrawPrimitive(list, boxToPixels, p, c);
    }
}

void SpriteLibrary::Add(Sprite sprite) {
    auto shared = std::make_shared<const Sprite>(std::move(sprite));
    // A sprite whose name is already present takes the old one's slot, so names stay unique;
    // references handed out before still hold the old sprite.
    for (SpriteRef& existing : sprites_) {
        if (existing->name == shared->name) {
            existing = std::move(shared);
            return;
        }
    }
    sprites_.push_back(std::move(shared));
}

SpriteRef SpriteLibrary::Find(std::string_view name) const {
    for (const SpriteRef& s : sprites_)
        if (s->name == name) return s;
    return nullptr;
}

}  // namespace engine
