/*
 * Decodes UTF-8 text, walks it glyph by glyph and emits one textured quad per visible glyph.
 * WalkLine is the shared core: LineWidth runs it with an empty callback to measure, and AddText
 * runs it again to draw, so measured and drawn widths agree. Pen positions stay in bake pixels
 * until they are multiplied by pixelSize / kBakeSize.
 */
#include "engine/media/Text.h"

#include <algorithm>

namespace engine {
namespace {

// Next code point of UTF-8 text; malformed bytes come out one at a time as U+FFFD.
char32_t NextCodePoint(std::string_view text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b = byte(i++);
    if (b < 0x80) return b;
    // Number of continuation bytes that follow the lead byte. A stray continuation byte (0x80 to
    // 0xBF) or a byte from 0xF8 up gives -1.
    int extra = b >= 0xF8 ? -1 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) > text.size()) return 0xFFFD;
    // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra
    // bytes. For C3 A9, 0xC3 gives 3, and 3 << 6 | 0x29 is U+00E9.
    char32_t c = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // i still points just past the lead byte here, so the bytes after a broken sequence are
        // decoded again on their own.
        if ((byte(i + static_cast<size_t>(k)) & 0xC0) != 0x80) return 0xFFFD;
        c = c << 6 | (byte(i + static_cast<size_t>(k)) & 0x3F);
    }
    i += static_cast<size_t>(extra);
    return c;
}

// Walks one line, calling draw(glyph, penX) per glyph; returns the line's advance
// width, in bake pixels.
template <typename Draw>
float WalkLine(const Font& font, std::string_view line, Draw draw) {
    float pen = 0;
    char32_t previous = 0;
    for (size_t i = 0; i < line.size();) {
        char32_t c = NextCodePoint(line, i);
        if (c == '\r') continue;
        if (c == '\t') c = ' ';
        const Glyph* glyph = font.Find(c);
        // c is replaced along with the glyph, so kerning on both sides is looked up for '?' and
        // not for the missing character.
        if (!glyph) {
            c = '?';
            glyph = font.Find(c);
        }
        pen += font.Kerning(previous, c);
        draw(*glyph, pen);
        pen += glyph->advance;
        previous = c;
    }
    return pen;
}

// Calls perLine at least once: empty text gives one empty line, and "a\n" gives "a" and then an
// empty line. MeasureText relies on this for lines - 1 to stay at zero or above.
template <typename PerLine>
void ForEachLine(std::string_view text, PerLine perLine) {
    int index = 0;
    for (size_t start = 0;;) {
        size_t end = text.find('\n', start);
        perLine(text.substr(start,
                            end == std::string_view::npos ? std::string_view::npos : end - start),
                index++);
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

float LineWidth(const Font& font, std::string_view line) {
    return WalkLine(font, line, [](const Glyph&, float) {});
}

}  // namespace

Vec2 MeasureText(const Font& font, std::string_view text, float pixelSize) {
    if (!font.Loaded()) return {};
    float scale = pixelSize / Font::kBakeSize;
    float widest = 0;
    int lines = 0;
    ForEachLine(text, [&](std::string_view line, int) {
        widest = std::max(widest, LineWidth(font, line));
        ++lines;
    });
    float height =
        font.Ascent() - font.Descent() + static_cast<float>(lines - 1) * font.LineHeight();
    return {widest * scale, height * scale};
}

void AddText(DrawList& list, const Font& font, std::string_view text, Rect box, float pixelSize,
             Color color, TextAnchor anchor) {
    if (!font.Loaded() || text.empty() || !(pixelSize > 0)) return;
    float scale = pixelSize / Font::kBakeSize;
    // The enumerators run row by row, three to a row, so their order matters: MiddleRight is 5,
    // giving column 2 and row 1.
    int column = static_cast<int>(anchor) % 3;  // left, centre, right
    int row = static_cast<int>(anchor) / 3;     // upper, middle, lower
    float blockHeight = MeasureText(font, text, pixelSize).y;
    float top = box.y + (box.height - blockHeight) * 0.5f * static_cast<float>(row);
    auto c = DrawList::ToBytes(color);

    TextureId previous = list.Texture();
    list.SetTexture(font.Atlas());
    ForEachLine(text, [&](std::string_view line, int index) {
        float width = LineWidth(font, line) * scale;
        // Column 0, 1 or 2 takes none, half or all of the free width: a 40 pixel line in a 100
        // pixel box starts 0, 30 or 60 pixels in. A line wider than the box makes this negative
        // and sticks out to the left.
        float left = box.x + (box.width - width) * 0.5f * static_cast<float>(column);
        float baseline =
            top + (font.Ascent() + static_cast<float>(index) * font.LineHeight()) * scale;
        WalkLine(font, line, [&](const Glyph& g, float pen) {
            // Leaves only this callback; WalkLine still advances the pen.
            if (g.x1 <= g.x0 || g.y1 <= g.y0) return;  // blank, like a space
            float x0 = left + (pen + g.x0) * scale, x1 = left + (pen + g.x1) * scale;
            float y0 = baseline + g.y0 * scale, y1 = baseline + g.y1 * scale;
            list.AddQuad({x0, y0, g.u0, g.v0, c[0], c[1], c[2], c[3]},
                         {x1, y0, g.u1, g.v0, c[0], c[1], c[2], c[3]},
                         {x1, y1, g.u1, g.v1, c[0], c[1], c[2], c[3]},
                         {x0, y1, g.u0, g.v1, c[0], c[1], c[2], c[3]});
        });
    });
    list.SetTexture(previous);
}

}  // namespace engine
