/*
 * Checks a real font from loading to pixels: what the atlas holds, how text is measured, and where
 * its ink lands. The drawing tests call Begin, fill the list with AddText, call Render and then
 * read pixels back, comparing them with blocks computed from MeasureText or from the font's line
 * height. The last test works without the fixture, to see how a font behaves before any load has
 * succeeded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "RasterFixture.h"
#include "engine/media/Text.h"

namespace engine {
namespace {

class TextTest : public RasterFixture {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the font
        // without checking it again.
        ASSERT_TRUE(
            font.Load(FF_SOURCE_DIR "/assets/" + std::string(Font::kDefaultFile), textures));
    }

    // Expected block of the laid-out text inside box for an anchor.
    Rect Block(std::string_view text, Rect box, float size, TextAnchor anchor) const {
        Vec2 m = MeasureText(font, text, size);
        // The anchor's number is read as row * 3 + column. Value 5 gives column 2 and row 1, which
        // puts the block flush right and halfway down, because half the free space is multiplied
        // by each index.
        int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
        return {box.x + (box.width - m.x) * 0.5f * static_cast<float>(column),
                box.y + (box.height - m.y) * 0.5f * static_cast<float>(row), m.x, m.y};
    }

    Font font;
};

TEST_F(TextTest, BakesPrintableAsciiIntoAWhiteCoverageAtlas) {
    ASSERT_NE(font.Atlas(), kWhiteTexture);
    const Texture& atlas = textures.Get(font.Atlas());
    EXPECT_TRUE(atlas.linearFilter);
    int covered = 0;
    // Four bytes make a pixel. Colour stays at full white and alpha alone carries the glyph
    // shapes, so tinting by vertex colour works.
    for (size_t i = 0; i < atlas.rgba.size(); i += 4) {
        ASSERT_EQ(atlas.rgba[i], 255);
        ASSERT_EQ(atlas.rgba[i + 2], 255);
        covered += atlas.rgba[i + 3] > 0;
    }
    EXPECT_GT(covered, 1000);
    EXPECT_NE(font.Find('A'), nullptr);
    EXPECT_NE(font.Find('~'), nullptr);
    EXPECT_EQ(font.Find(0xD7), nullptr);  // not baked
    // Ascent to descent spans exactly the bake size, which is why a single line measures as high
    // as the size asked for.
    EXPECT_FLOAT_EQ(font.Ascent() - font.Descent(), Font::kBakeSize);
    EXPECT_GE(font.LineHeight(), Font::kBakeSize);
    EXPECT_LT(font.Kerning('A', 'V'), 0);  // a pair every Latin font tightens

    // Loading again refreshes the same atlas.
    TextureId id = font.Atlas();
    // Copied by value before the reload, which raises the version under the same id.
    uint32_t version = textures.Get(id).version;
    ASSERT_TRUE(font.Load(FF_SOURCE_DIR "/assets/" + std::string(Font::kDefaultFile), textures));
    EXPECT_EQ(font.Atlas(), id);
    EXPECT_GT(textures.Get(id).version, version);
}

TEST_F(TextTest, EveryAnchorDrawsInsideItsBlock) {
    const Rect box{40, 30, 400, 200};
    const std::string_view text = "Best 1500\nScore";
    for (int a = 0; a < 9; ++a) {
        auto anchor = static_cast<TextAnchor>(a);
        SCOPED_TRACE(a);
        Begin(480, 260);
        list.SetTexture(7);  // whatever was current comes back afterwards
        AddText(list, font, text, box, 40, Color::White(), anchor);
        EXPECT_EQ(list.Texture(), 7u);
        ASSERT_FALSE(list.batches.empty());
        EXPECT_EQ(list.batches[0].texture, font.Atlas());
        // Rendering just the atlas batch keeps anything opened by the switch back to texture 7 out
        // of the pixels. The emptiness check above must come first, since begin() + 1 is invalid
        // on an empty vector.
        list.batches.erase(list.batches.begin() + 1, list.batches.end());
        Render();
        PixelBox lit = Lit();
        ASSERT_GT(lit.count, 300);
        Rect block = Block(text, box, 40, anchor);
        EXPECT_GE(lit.x0, std::floor(block.x) - 1);
        EXPECT_LE(lit.x1, std::ceil(block.x + block.width) + 1);
        EXPECT_GE(lit.y0, std::floor(block.y) - 1);
        EXPECT_LE(lit.y1, std::ceil(block.y + block.height) + 1);
        // Ink fills most of the block, so the placement is not merely inside the box.
        EXPECT_GT(lit.x1 - lit.x0, block.width * 0.9f);
        // The height bound is looser because the block reaches down to the descent, while these
        // letters have no descenders.
        EXPECT_GT(lit.y1 - lit.y0, block.height * 0.6f);
    }
}

TEST_F(TextTest, MeasuresLinesScalesAndFallsBackForUnbakedCharacters) {
    Vec2 one = MeasureText(font, "Score", 32);
    EXPECT_FLOAT_EQ(one.y, 32);
    Vec2 twice = MeasureText(font, "Score", 64);
    EXPECT_FLOAT_EQ(twice.x, one.x * 2);
    Vec2 two = MeasureText(font, "Score\nA", 32);
    // The width is that of the widest line, so the short second line adds nothing.
    EXPECT_FLOAT_EQ(two.x, one.x);
    // Font metrics are in bake pixels. The 0.5 scales them to size 32, which fits a bake size of
    // 64, as does the unscaled sum for size 64 further down.
    EXPECT_FLOAT_EQ(two.y, 32 + font.LineHeight() * 0.5f);
    // C3 97 is the UTF-8 form of U+00D7, the character found unbaked above, so two bytes must
    // become one question mark. The literal is split because the b would otherwise be read as
    // another hex digit.
    EXPECT_FLOAT_EQ(MeasureText(font,
                                "a\xC3\x97"
                                "b",
                                32)
                        .x,
                    MeasureText(font, "a?b", 32).x);
    float av = MeasureText(font, "AV", 64).x;
    EXPECT_FLOAT_EQ(av, font.Find('A')->advance + font.Find('V')->advance + font.Kerning('A', 'V'));
    EXPECT_EQ(MeasureText(font, "", 32).x, 0);
}

TEST_F(TextTest, SecondLineSitsOneLineHeightLower) {
    Begin(200, 200);
    AddText(list, font, "I\nI", {0, 0, 200, 200}, 50, Color::White(), TextAnchor::UpperLeft);
    Render();
    std::vector<int> rows;  // rows with ink
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (At(x, y)[0] > 0) {
                rows.push_back(y);
                break;
            }
        }
    }
    ASSERT_FALSE(rows.empty());
    // Index of the first inked row after a break. Rows 10, 11, 12, 60, 61 would give 3 and a shift
    // of 60 - 10 = 50, the distance between the tops of two identical letters.
    int gapAt = -1;
    for (size_t i = 1; i < rows.size(); ++i)
        if (rows[i] != rows[i - 1] + 1) gapAt = static_cast<int>(i);
    ASSERT_GT(gapAt, 0) << "the two lines should not touch";
    float shift = static_cast<float>(rows[static_cast<size_t>(gapAt)] - rows.front());
    EXPECT_NEAR(shift, font.LineHeight() * 50 / Font::kBakeSize, 1.5f);
}

TEST(FontLoadTest, UnreadableFontsFailAndDrawNothing) {
    TextureStore textures;
    Font font;
    EXPECT_FALSE(font.Load("/nonexistent/font.ttf", textures));
    std::vector<uint8_t> junk(4096, 0x5A);
    EXPECT_FALSE(font.LoadFromMemory(junk, textures));
    EXPECT_FALSE(font.LoadFromMemory({}, textures));

    std::vector<uint8_t> real;
    FILE* f =
        std::fopen((FF_SOURCE_DIR "/assets/" + std::string(Font::kDefaultFile)).c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // The character stays an int until it has been compared with EOF, so a 0xFF byte does not end
    // the loop early.
    for (int c; (c = std::fgetc(f)) != EOF;) real.push_back(static_cast<uint8_t>(c));
    std::fclose(f);
    std::vector<uint8_t> truncated(real.begin(), real.begin() + static_cast<long>(real.size() / 2));
    EXPECT_FALSE(font.LoadFromMemory(truncated, textures));
    // The store already counts one texture without a font, so one means that the failed loads
    // added none.
    EXPECT_EQ(textures.Count(), 1u);  // no atlas registered

    EXPECT_FALSE(font.Loaded());
    EXPECT_EQ(font.Atlas(), kWhiteTexture);
    EXPECT_EQ(MeasureText(font, "Hello", 32).x, 0);
    DrawList list;
    list.Reset(10, 10, Color::Black());
    AddText(list, font, "Hello", {0, 0, 10, 10}, 8, Color::White(), TextAnchor::MiddleCenter);
    EXPECT_TRUE(list.vertices.empty());
    EXPECT_EQ(list.Texture(), kWhiteTexture);

    // Earlier failures leave the font object usable for a later load.
    EXPECT_TRUE(font.LoadFromMemory(real, textures));
}

}  // namespace
}  // namespace engine
