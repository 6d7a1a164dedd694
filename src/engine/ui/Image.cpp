/*
 * Draws the layout rectangle as a plain quad or a sprite, in the tinted color.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/media/Shapes.h"

namespace engine {

void Image::Reflect(TypeBuilder<Image>& t) {
    ReflectGraphic(t);
    t.Field("sprite", &Image::sprite).Field("preserveAspect", &Image::preserveAspect);
}

void Image::DrawUI(UIDrawContext& ctx) {
    Color c = DrawColor();
    if (!(c.a > 0)) return;
    Rect r = ctx.layout.rect;
    if (!sprite) {
        AddQuad(ctx.list, ctx.layout.toPixels, r, c);
        return;
    }
    if (preserveAspect) {
        // A 200 x 100 rectangle at (0, 0) gives side 100 at (50, 0).
        float side = std::min(r.width, r.height);
        r = {r.x + (r.width - side) / 2, r.y + (r.height - side) / 2, side, side};
    }
    // The sprite's unit box (-0.5..0.5, y up) onto the rectangle.
    Affine2 boxToLocal{r.width, 0, 0, r.height, r.x + r.width / 2, r.y + r.height / 2};
    // The unit box goes into the rectangle first, then to pixels, so the layout's transform
    // applies to both branches alike.
    DrawSprite(ctx.list, *sprite, ctx.layout.toPixels * boxToLocal, c);
}

}  // namespace engine
