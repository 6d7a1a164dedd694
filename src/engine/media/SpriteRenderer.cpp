#include "engine/media/SpriteRenderer.h"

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

void SpriteRenderer::DrawWorld(WorldDrawContext& ctx) {
    if (!(color.a > 0)) return;
    Affine2 boxToPixels = ctx.worldToPixels * BoxToWorld();
    if (sprite)
        DrawSprite(ctx.list, *sprite, boxToPixels, color);
    else
        AddQuad(ctx.list, boxToPixels, {-0.5f, -0.5f, 1, 1}, color);
}

}  // namespace engine
