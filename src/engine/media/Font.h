#pragma once
// A TrueType font baked once into a texture atlas at a fixed size. The atlas
// is white with coverage in alpha and linearly filtered, so text of any size
// is drawn from it by scaling. Only printable ASCII is baked. Font files are
// trusted data (shipped with the game).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/media/TextureStore.h"

namespace engine {

// One baked character; metrics in bake pixels, y down, relative to the pen on the baseline.
struct Glyph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates
    float advance = 0;                     // pen movement after the glyph
};

class Font {
  public:
    static constexpr float kBakeSize = 64;  // pixels from descent to ascent
    static constexpr char32_t kFirstChar = 32;
    static constexpr char32_t kLastChar = 126;
    // The UI font, relative to the asset folder.
    static constexpr const char* kDefaultFile = "fonts/DejaVuSans-Bold.ttf";

    // Reads and bakes a .ttf file; false (and no font) if it cannot be read or parsed.
    bool Load(const std::string& ttfPath, TextureStore& textures);
    // Bakes a font held in memory; the bytes are not kept.
    bool LoadFromMemory(std::span<const uint8_t> ttf, TextureStore& textures);

    bool Loaded() const { return loaded_; }
    // Atlas texture (kWhiteTexture while nothing is loaded).
    TextureId Atlas() const { return loaded_ ? atlas_ : kWhiteTexture; }
    // Baked glyph for a character, or nullptr outside the baked range or when not loaded.
    const Glyph* Find(char32_t c) const;
    // Extra pen movement between two characters, in bake pixels.
    float Kerning(char32_t left, char32_t right) const;
    // Vertical metrics in bake pixels: ascent above the baseline, descent below it (negative).
    float Ascent() const { return ascent_; }
    float Descent() const { return descent_; }
    // Baseline to baseline distance, in bake pixels.
    float LineHeight() const { return lineHeight_; }

  private:
    static constexpr int kCount = static_cast<int>(kLastChar - kFirstChar + 1);

    bool loaded_ = false;
    TextureId atlas_ = kWhiteTexture;
    std::vector<Glyph> glyphs_;
    std::vector<float> kerning_;  // kCount x kCount, left character major
    float ascent_ = 0, descent_ = 0, lineHeight_ = 0;
};

}  // namespace engine
