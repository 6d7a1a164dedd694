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

// A fan from the mean of the points: right for convex outlines and for star
// outlines (every point seen from the middle), which a fan from a corner is not.
void DrawPolygon(DrawList& list, const Affine2& xf, const std::vector<Vec2>& points, Color c) {
    if (points.size() < 3) return;
    Vec2 mean;
    for (Vec2 p : points) mean = mean + p;
    mean = mean * (1.0f / static_cast<float>(points.size()));
    auto bytes = DrawList::ToBytes(c);
    auto push = [&](Vec2 p) {
        Vec2 at = xf.Apply(p);
        return list.AddVertex({at.x, at.y, 0, 0, bytes[0], bytes[1], bytes[2], bytes[3]});
    };
    uint32_t middle = push(mean);
    for (Vec2 p : points) push(p);
    const auto n = static_cast<uint32_t>(points.size());
    for (uint32_t i = 0; i < n; ++i)
        list.AddTriangle(middle, middle + 1 + i, middle + 1 + (i + 1) % n);
}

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
            float outer = std::min(half.x, half.y);
            AddRing(list, turned, {0, 0}, std::max(0.0f, outer - p.radius), outer, c);
            break;
        }
        case ShapeKind::Polygon:
            DrawPolygon(list, boxToPixels * PrimitiveFrame(p), p.points, c);
            break;
        case ShapeKind::Line:
            DrawLine(list, boxToPixels, p, c);
            break;
        case ShapeKind::Glow:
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
