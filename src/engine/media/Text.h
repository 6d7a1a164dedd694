#pragma once
// Lays text out into a draw list from a baked font: lines split at '\n',
// each aligned on its own inside the box, kerning applied. Bytes are read as
// UTF-8; characters the font did not bake draw as '?'.

#include <string_view>

#include "engine/core/Math.h"
#include "engine/media/DrawList.h"
#include "engine/media/Font.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Size in pixels of the laid-out block: the widest line's advance, and ascent to
// descent of one line plus a line height per further line. Zero when the font is not loaded.
Vec2 MeasureText(const Font& font, std::string_view text, float pixelSize);

// Appends the text placed in box (pixels, y down) by anchor; pixelSize is ascent to descent.
// Draws from the font atlas and restores the list's previous texture afterwards. The text
// may overflow the box; nothing is drawn when the font is not loaded.
void AddText(DrawList& list, const Font& font, std::string_view text, Rect box, float pixelSize,
             Color color, TextAnchor anchor);

}  // namespace engine
