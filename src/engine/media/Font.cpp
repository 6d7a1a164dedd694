/*
 * Bakes a fixed range of characters from a TrueType font into one texture and keeps their quads,
 * line metrics and kerning for text layout. Loading checks the table directory, packs and draws
 * the glyphs, stores the atlas, then fills the lookup tables. Find and Kerning read those tables
 * and answer with nothing until a load has run to its end.
 */
#include "engine/media/Font.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/JsonReader.h"

namespace engine {
namespace {

// Glyph padding in the atlas, so linear filtering never reaches a neighbour.
constexpr int kPadding = 2;

// A font file is a few hundred kilobytes; far larger is not one of ours.
constexpr size_t kMaxFontBytes = 32 << 20;

uint32_t ReadU32(std::span<const uint8_t> bytes, size_t at) {
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 |
           uint32_t{bytes[at + 2]} << 8 | uint32_t{bytes[at + 3]};
}

// stb_truetype trusts the table directory: check that it and every table it lists lie
// inside the data, so a truncated file is refused instead of read past its end.
bool TablesInside(std::span<const uint8_t> ttf) {
    // The header takes 12 bytes, with the table count in bytes 4 and 5, and each table record
    // takes 16. Both size checks must come before the reads they cover.
    if (ttf.size() < 12) return false;
    size_t tables = size_t{ttf[4]} << 8 | ttf[5];
    if (ttf.size() < 12 + tables * 16) return false;
    for (size_t i = 0; i < tables; ++i) {
        size_t record = 12 + i * 16;
        // Offset plus length is summed in 64 bits, because in 32 bits a large pair could wrap
        // round to a small end and pass the check.
        uint64_t end = uint64_t{ReadU32(ttf, record + 8)} + ReadU32(ttf, record + 12);
        if (end > ttf.size()) return false;
    }
    return true;
}

}  // namespace

bool Font::Load(const std::string& ttfPath, TextureStore& textures) {
    TextReading file = ReadTextFile(ttfPath, kMaxFontBytes);
    // An unreadable file returns before anything is reset, so a font loaded earlier stays usable;
    // a failure inside LoadFromMemory does not leave it so.
    if (!file.ok()) return false;
    return LoadFromMemory(
        std::span(reinterpret_cast<const uint8_t*>(file.text.data()), file.text.size()), textures);
}

bool Font::LoadFromMemory(std::span<const uint8_t> ttf, TextureStore& textures) {
    // Cleared first and set again only at the very end, so a load that fails halfway never exposes
    // a mix of old and new tables.
    loaded_ = false;
    if (!TablesInside(ttf)) return false;
    stbtt_fontinfo info{};
    // A font collection puts its first font at a non-zero offset and is refused, since
    // TablesInside has only checked a directory at byte 0.
    if (stbtt_GetFontOffsetForIndex(ttf.data(), 0) != 0 || !stbtt_InitFont(&info, ttf.data(), 0))
        return false;

    // Smallest atlas that holds every glyph. Packing is cheap and drawing the glyphs
    // is not: the glyph boxes are measured once, packed at each size in turn, and
    // drawn once, into the first atlas that holds them all.
    constexpr std::array<std::array<int, 2>, 5> kSizes = {
        {{256, 256}, {512, 256}, {512, 512}, {1024, 512}, {1024, 1024}}};
    std::array<stbtt_packedchar, kCount> packed{};
    stbtt_pack_range range{};
    range.font_size = kBakeSize;
    range.first_unicode_codepoint_in_range = static_cast<int>(kFirstChar);
    range.num_chars = kCount;
    range.chardata_for_range = packed.data();
    std::array<stbrp_rect, kCount> measured{};
    std::vector<uint8_t> coverage;
    bool measuredBoxes = false;
    int width = 0, height = 0;
    for (const auto& size : kSizes) {
        coverage.assign(static_cast<size_t>(size[0] * size[1]), 0);
        stbtt_pack_context pack;
        if (!stbtt_PackBegin(&pack, coverage.data(), size[0], size[1], 0, kPadding, nullptr))
            return false;
        if (!measuredBoxes) {
            // Gathering needs an open pack context because the padding set there is part of each
            // box. The boxes do not depend on the atlas size, so one measurement serves every
            // attempt.
            stbtt_PackFontRangesGatherRects(&pack, &info, &range, 1, measured.data());
            measuredBoxes = true;
        }
        // Packing writes positions and was_packed into the rectangles, so each size works on a
        // copy and the measurements stay intact.
        std::array<stbrp_rect, kCount> rects = measured;
        stbtt_PackFontRangesPackRects(&pack, rects.data(), kCount);
        bool fits = std::all_of(rects.begin(), rects.end(),
                                [](const stbrp_rect& r) { return r.was_packed != 0; });
        // Draws into coverage and fills packed through the range; it has to run before PackEnd
        // closes the context.
        if (fits) fits = stbtt_PackFontRangesRenderIntoRects(&pack, &info, &range, 1, rects.data());
        stbtt_PackEnd(&pack);
        if (fits) {
            width = size[0];
            height = size[1];
            break;
        }
    }
    // Width is still 0 when no size held all the glyphs.
    if (width == 0) return false;

    Texture atlas;
    atlas.width = width;
    atlas.height = height;
    atlas.linearFilter = true;
    // Every colour byte stays 255 and only alpha carries the coverage: texel 2 occupies bytes 8 to
    // 11, with its coverage in byte 11.
    atlas.rgba.assign(coverage.size() * 4, 255);
    for (size_t i = 0; i < coverage.size(); ++i) atlas.rgba[i * 4 + 3] = coverage[i];
    if (atlas_ == kWhiteTexture) {
        atlas_ = textures.Add(std::move(atlas));
    } else {
        // A reload writes into the existing texture, so the atlas id held by others stays valid.
        // The move replaces the whole struct, version included, hence the number is saved and put
        // back.
        Texture& reused = textures.Mutable(atlas_);
        uint32_t version = reused.version;
        reused = std::move(atlas);
        reused.version = version;
    }

    // Turns atlas pixels into 0..1 texture coordinates: x 128 in an atlas 512 wide becomes 0.25.
    float iw = 1.0f / static_cast<float>(width), ih = 1.0f / static_cast<float>(height);
    glyphs_.resize(kCount);
    for (int i = 0; i < kCount; ++i) {
        const stbtt_packedchar& p = packed[static_cast<size_t>(i)];
        glyphs_[static_cast<size_t>(i)] = {p.xoff,    p.yoff,    p.xoff2,   p.yoff2,   p.x0 * iw,
                                           p.y0 * ih, p.x1 * iw, p.y1 * ih, p.xadvance};
    }

    float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * scale;
    descent_ = static_cast<float>(descent) * scale;
    // Descent is normally negative, below the baseline, so subtracting it adds to the height: 800,
    // -200 and a gap of 100 give 1100 font units before scaling.
    lineHeight_ = static_cast<float>(ascent - descent + gap) * scale;

    // Glyph indices are looked up once per character here, not again for each pair in the kerning
    // loops.
    std::array<int, kCount> index;
    for (int i = 0; i < kCount; ++i)
        index[static_cast<size_t>(i)] =
            stbtt_FindGlyphIndex(&info, static_cast<int>(kFirstChar) + i);
    // One row per left character and one column per right character; Kerning must index it in the
    // same order.
    kerning_.assign(static_cast<size_t>(kCount * kCount), 0);
    for (int l = 0; l < kCount; ++l)
        for (int r = 0; r < kCount; ++r)
            kerning_[static_cast<size_t>(l * kCount + r)] =
                static_cast<float>(stbtt_GetGlyphKernAdvance(&info, index[static_cast<size_t>(l)],
                                                             index[static_cast<size_t>(r)])) *
                scale;
    loaded_ = true;
    return true;
}

const Glyph* Font::Find(char32_t c) const {
    // The range check comes before the subtraction, which would wrap for a character below
    // kFirstChar.
    if (!loaded_ || c < kFirstChar || c > kLastChar) return nullptr;
    return &glyphs_[c - kFirstChar];
}

float Font::Kerning(char32_t left, char32_t right) const {
    if (!loaded_ || left < kFirstChar || left > kLastChar || right < kFirstChar ||
        right > kLastChar)
        return 0;
    return kerning_[(left - kFirstChar) * kCount + (right - kFirstChar)];
}

}  // namespace engine
