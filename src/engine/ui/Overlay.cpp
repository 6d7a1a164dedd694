/*
 * Appends styled text to the draw list, asking the UI system for its font each time.
 */
#include "engine/ui/Overlay.h"

#include "engine/ui/UISystem.h"

namespace engine {

void Overlay::Label(Rect pixelRect, std::string_view text, const GUIStyle& style) {
    if (const Font* font = ui_.DefaultFont())
        AddText(list_, *font, text, pixelRect, style.fontSize, style.textColor, style.alignment);
}

}  // namespace engine
