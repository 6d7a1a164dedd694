/*
 * Turns the component's fields into triangles for one frame. DrawWorld combines BoxToWorld with
 * the camera matrix, compares the result with last_, and either appends the kept triangles or
 * calls Draw. last_ is the only state carried between frames.
 */
#include "engine/media/SpriteRenderer.h"

#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/media/Shapes.h"

namespace engine {

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
    t.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("size", &SpriteRenderer::size);
}

Affine2 SpriteRenderer::BoxToWorld() const {
    const Transform& t = transform();
    Vec3 scale = t.lossyScale();
    return Affine2::TRSYUp(t.position().xy(), t.eulerAngles().z,
                           {size.x * scale.x, size.y * scale.y});
}

void SpriteRenderer::Draw(DrawList& list, const Affine2& boxToPixels) const {
    if (sprite)
        DrawSprite(list, *sprite, boxToPixels, color);
    else
        AddQuad(list, boxToPixels, {-0.5f, -0.5f, 1, 1}, color);
}

void SpriteRenderer::DrawWorld(WorldDrawContext& ctx) {
    // The negated test also rejects a NaN alpha. last_ stays untouched, so a sprite that reappears
    // unchanged still matches it.
    if (!(color.a > 0)) return;
    Affine2 boxToPixels = ctx.worldToPixels * BoxToWorld();
    // Compared bit for bit: equal bits draw equal triangles.
    bool same = last_.sprite == sprite &&
                std::memcmp(&last_.boxToPixels, &boxToPixels, sizeof boxToPixels) == 0 &&
                std::memcmp(&last_.color, &color, sizeof color) == 0;
    if (same && last_.triangles.Kept()) {
        last_.triangles.AddTo(ctx.list);
        return;
    }
    DrawList& list = ctx.list;
    const size_t firstVertex = list.vertices.size(), firstIndex = list.indices.size();
    Draw(list, boxToPixels);
    // New inputs are only recorded; capturing waits for a second matching draw, so a moving sprite
    // does not pay for it. Without Forget, the next matching draw would append triangles built
    // from older inputs.
    if (!same) {
        last_.sprite = sprite;
        last_.boxToPixels = boxToPixels;
        last_.color = color;
        last_.triangles.Forget();
        return;
    }
    last_.triangles.Keep(list, firstVertex, firstIndex);
}

}  // namespace engine
