/*
 * Exposes the widget's fields and setter to reflection, and adds its glyphs to the draw list.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Text::Reflect(TypeBuilder<Text>& t) {
    ReflectGraphic(t);
    t.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Method("SetText", &Text::SetText);
}

void Text::DrawUI(UIDrawContext& ctx) {
    Color c = DrawColor();
    if (text.empty() || !(c.a > 0)) return;
    const Font* font = ctx.ui.DefaultFont();
    if (!font) return;
    const Affine2& m = ctx.layout.toPixels;
    // With toPixels {2, 0, 0, -2, ...} this is sqrt(0 + 4) = 2, so fontSize 40 draws 80 pixels
    // high.
    float pixelsPerUnitY = std::sqrt(m.c * m.c + m.d * m.d);  // length of local y in pixels
    AddText(ctx.list, *font, text, ctx.layout.PixelBounds(), fontSize * pixelsPerUnitY, c,
            alignment);
}

}  // namespace engine
