/*
 * Draws small scenes into a list, rasterizes them on the CPU and compares exact pixels, covering
 * fill rule, clipping, blending, sampling, interpolation and bad input. Each test follows the same
 * order: Begin resets the list and sets the image size, draw calls append to it, Render turns it
 * into pixels, and At or Lit reads them. The seam test also needs geometry: Fan builds plain
 * triangles, and MinEdgeDistance says independently of the rasterizer whether a pixel centre lies
 * inside the outline.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include "RasterFixture.h"
#include "engine/media/Shapes.h"
#include "engine/media/SoftwareRasterizer.h"

namespace engine {
namespace {

class SoftwareRasterizerTest : public RasterFixture {};

constexpr Color kRed{1, 0, 0, 1};
constexpr Rgba kBlackPixel{0, 0, 0, 255};
constexpr Rgba kRedPixel{255, 0, 0, 255};

struct RectCase {
    Rect rect;
    PixelBox expected;  // pixels whose centres the rule puts inside
};

TEST_F(SoftwareRasterizerTest, RectanglesCoverExactlyThePixelCentresInside) {
    // A pixel counts when its centre, at +0.5, is inside. The first rectangle spans x 2 to 6 and y
    // 3 to 8, so columns 2..5 and rows 3..7 light up: 4 * 5 = 20 pixels.
    const RectCase cases[] = {
        {{2, 3, 4, 5}, {2, 3, 5, 7, 20}},
        // Edges through pixel centres: the left and top edges own them, right and bottom do not.
        {{1.5f, 1.5f, 2, 2}, {1, 1, 2, 2, 4}},
        {{0.4f, 0.4f, 0.2f, 0.2f}, {0, 0, 0, 0, 1}},
        {{0.7f, 0.7f, 0.5f, 0.5f}, {}},  // misses every centre
        {{-5, -5, 8, 8}, {0, 0, 2, 2, 9}},
        {{14, 14, 10, 10}, {14, 14, 15, 15, 4}},
    };
    for (const auto& c : cases) {
        Begin(16, 16);
        list.AddRect(c.rect.x, c.rect.y, c.rect.width, c.rect.height, kRed);
        Render();
        PixelBox lit = Lit();
        SCOPED_TRACE(testing::Message() << "rect " << c.rect.x << "," << c.rect.y << " "
                                        << c.rect.width << "x" << c.rect.height);
        ASSERT_EQ(lit.count, c.expected.count);
        // With nothing lit, Lit returns bounds of 16, 16, -1, -1, which would not match the
        // default box in the table.
        if (lit.Empty()) continue;
        EXPECT_EQ(lit.x0, c.expected.x0);
        EXPECT_EQ(lit.y0, c.expected.y0);
        EXPECT_EQ(lit.x1, c.expected.x1);
        EXPECT_EQ(lit.y1, c.expected.y1);
        EXPECT_EQ(At(lit.x0, lit.y0), kRedPixel);
    }
}

TEST_F(SoftwareRasterizerTest, ClipRectanglesLimitTheirBatchOnly) {
    Begin(16, 16);
    // Clip is x, y, width, height: columns 4..6 and rows 5..6, so 6 pixels.
    list.SetClip({4, 5, 3, 2});
    list.AddRect(0, 0, 16, 16, kRed);
    list.SetClip({-2, -2, 4, 4});  // partly off screen
    list.AddRect(0, 0, 16, 16, Color{0, 1, 0, 1});
    // An empty rectangle turns clipping off, so the last rectangle keeps all 4 of its pixels.
    list.SetClip({});
    list.AddRect(10, 10, 2, 2, Color{0, 0, 1, 1});
    Render();
    EXPECT_EQ(Lit().count, 6 + 4 + 4);
    EXPECT_EQ(At(4, 5), kRedPixel);
    EXPECT_EQ(At(6, 6), kRedPixel);
    EXPECT_EQ(At(7, 6), kBlackPixel);
    EXPECT_EQ(At(6, 7), kBlackPixel);
    EXPECT_EQ(At(1, 1), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(At(2, 2), kBlackPixel);
    EXPECT_EQ(At(11, 11), (Rgba{0, 0, 255, 255}));
}

TEST_F(SoftwareRasterizerTest, BlendsSourceOverIncludingAlpha) {
    // A transparent target makes the alpha result visible: half-transparent red gives alpha 128
    // here, but 128 + 127 = 255 over the opaque blue pixel.
    Begin(4, 1, Color{0, 0, 0, 0});
    list.AddRect(0, 0, 2, 1, Color{0, 0, 1, 1});
    list.AddRect(1, 0, 3, 1, Color{1, 0, 0, 0.5f});  // alpha byte 128
    list.AddRect(3, 0, 1, 1, Color{0, 1, 0, 0});     // fully transparent: no change
    Render();
    EXPECT_EQ(At(0, 0), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(At(1, 0), (Rgba{128, 0, 127, 255}));  // 255*128/255 over 255*127/255
    EXPECT_EQ(At(2, 0), (Rgba{128, 0, 0, 128}));    // over a transparent target
    EXPECT_EQ(At(3, 0), (Rgba{128, 0, 0, 128}));
}

// Signed distances from p to the edges of a convex outline, the inside positive.
float MinEdgeDistance(const std::vector<Vec2>& outline, Vec2 p) {
    // The shoelace sum is twice the signed area; its sign gives the winding, so outlines may run
    // either way round. For the square (0,0), (4,0), (4,4), (0,4) it is 32.
    float area = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        area += a.x * b.y - b.x * a.y;
    }
    float sign = area > 0 ? 1.0f : -1.0f;
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < outline.size(); ++i) {
        Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        Vec2 d = b - a;
        // Cross product over edge length is the perpendicular distance to the edge's line. The
        // smallest one decides: in that square, (1, 2) has distances 2, 3, 2 and 1, so the result
        // is 1. It holds for convex outlines only, and an edge of zero length has no usable
        // distance.
        float cross = d.x * (p.y - a.y) - d.y * (p.x - a.x);
        best = std::min(best, sign * cross / std::sqrt(d.x * d.x + d.y * d.y));
    }
    return best;
}

// Pairs a drawing with the outline it should fill. The outline function gets the list after
// drawing, so it can take the vertices actually emitted. Both are plain function pointers, so
// their lambdas cannot capture.
struct SeamCase {
    const char* name;
    void (*draw)(DrawList&, Color);
    std::vector<Vec2> (*outline)(const DrawList&);
};

std::vector<Vec2> AllVertices(const DrawList& l) {
    std::vector<Vec2> out;
    for (const Vertex& v : l.vertices) out.push_back({v.x, v.y});
    return out;
}

// Plain triangles fanned from the first point (the shape helpers add a soft
// fringe, which would hide what the fill rule does at shared edges).
void Fan(DrawList& l, std::span<const Vec2> points, Color c) {
    auto bytes = DrawList::ToBytes(c);
    // Taken before the vertices are added, so the fan also works in a list that already holds
    // some.
    auto first = static_cast<uint32_t>(l.vertices.size());
    for (Vec2 p : points) l.AddVertex({p.x, p.y, 0, 0, bytes[0], bytes[1], bytes[2], bytes[3]});
    // n points give n - 2 triangles, and fewer than three give none; writing the test as i + 1
    // avoids unsigned wrap-around on an empty span.
    for (uint32_t i = 1; i + 1 < points.size(); ++i) l.AddTriangle(first, first + i, first + i + 1);
}

std::vector<Vec2> CirclePoints(Vec2 centre, float radius, int segments) {
    std::vector<Vec2> out{centre};
    // The inclusive bound repeats the first rim point at the end. With 24 segments that makes 26
    // points and 24 triangles; without the repeat the last wedge would be missing.
    for (int i = 0; i <= segments; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return out;
}

std::vector<Vec2> RimVertices(const DrawList& l) {  // a fan around vertex 0
    // Valid only while the fan is the sole shape in the list.
    std::vector<Vec2> out = AllVertices(l);
    out.erase(out.begin());
    return out;
}

// Has to stay convex, because both the fan and MinEdgeDistance rely on it, and inside the 36 x 36
// image.
const std::vector<Vec2> kPolygon = {{3.3f, 10.1f},  {9.7f, 2.45f},   {24.5f, 3.0f},
                                    {33.2f, 12.9f}, {30.05f, 29.5f}, {14.25f, 33.75f},
                                    {4.6f, 24.4f}};

TEST_F(SoftwareRasterizerTest, SharedEdgesNeitherOverlapNorLeaveGaps) {
    // Half-transparent white shows a pixel drawn twice (brighter) or not at all (black).
    const SeamCase cases[] = {
        {"fan polygon", [](DrawList& l, Color c) { Fan(l, kPolygon, c); },
         [](const DrawList&) { return kPolygon; }},
        {"reversed winding",
         [](DrawList& l, Color c) {
             std::vector<Vec2> r(kPolygon.rbegin(), kPolygon.rend());
             Fan(l, r, c);
         },
         [](const DrawList&) { return kPolygon; }},
        {"circle",
         [](DrawList& l, Color c) {
             Fan(l, CirclePoints({18.3f, 17.7f}, 14.2f, 24), c);
         },
         [](const DrawList& l) {
             // Keeping the closing point would add an edge of almost no length, whose direction
             // and distance mean nothing.
             std::vector<Vec2> rim = RimVertices(l);
             rim.pop_back();  // the closing point repeats the first
             return rim;
         }},
        {"rotated quad",
         [](DrawList& l, Color c) {
             AddRotatedQuad(l, {18.25f, 18.75f}, {27, 13}, 33, c);
         },
         AllVertices},
        {"adjacent rects",
         [](DrawList& l, Color c) {
             // The two rectangles meet at x = 3.5 + 10.5 = 14, so their union is the single
             // outline returned below.
             l.AddRect(3.5f, 2.25f, 10.5f, 29, c);
             l.AddRect(14, 2.25f, 16.3f, 29, c);
         },
         [](const DrawList&) {
             return std::vector<Vec2>{
                 {3.5f, 2.25f}, {30.3f, 2.25f}, {30.3f, 31.25f}, {3.5f, 31.25f}};
         }},
    };
    // White at alpha byte 128 over black gives 128 once; a second layer would lift it to about
    // 192.
    const Rgba once{128, 128, 128, 255};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Begin(36, 36);
        c.draw(list, Color{1, 1, 1, 0.5f});
        Render();
        std::vector<Vec2> outline = c.outline(list);
        int wrong = 0;
        for (int y = 0; y < 36; ++y) {
            for (int x = 0; x < 36; ++x) {
                float d = MinEdgeDistance(outline, {x + 0.5f, y + 0.5f});
                Rgba p = At(x, y);
                // Centres within 0.01 of the outline may go either way, since rounding decides
                // them; beyond that the pixel must match exactly.
                bool ok = d > 0.01f    ? p == once
                          : d < -0.01f ? p == kBlackPixel
                                       : (p == once || p == kBlackPixel);
                // Counts every wrong pixel but reports just the first five of a case.
                if (!ok && ++wrong <= 5) ADD_FAILURE() << "pixel " << x << "," << y << " d=" << d;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(SoftwareRasterizerTest, SamplesNearestOrBilinearAndTintsByVertexColour) {
    Texture checker;
    checker.width = 2;
    checker.height = 2;
    checker.linearFilter = false;
    checker.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    TextureId nearest = textures.Add(checker);
    Texture ramp;
    ramp.width = 2;
    ramp.height = 1;
    ramp.rgba = {0, 0, 0, 255, 255, 255, 255, 255};
    TextureId linear = textures.Add(ramp);

    Begin(8, 9);
    list.SetTexture(nearest);
    list.AddRect(0, 0, 8, 8, Color::White());
    list.AddRect(4, 4, 4, 4, Color{1, 0.5f, 0, 1});  // tints the white texel
    list.SetTexture(linear);
    list.AddRect(0, 8, 8, 1, Color::White());
    Render();
    EXPECT_EQ(At(0, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(At(3, 3), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(At(4, 0), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(At(0, 7), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(At(7, 7), (Rgba{255, 128, 0, 255}));
    // Texel centres at u = 0.25 and 0.75, clamped beyond them.
    const uint8_t expected[8] = {0, 0, 32, 96, 159, 223, 255, 255};
    // Pixel 2 has u = 2.5 / 8 = 0.3125, an eighth of the way between the texel centres, so 255 *
    // 0.125 rounds to 32.
    for (int x = 0; x < 8; ++x) EXPECT_EQ(At(x, 8)[0], expected[x]) << x;
}

TEST_F(SoftwareRasterizerTest, InterpolatesVertexColours) {
    Begin(64, 1);
    // Red rises from 0 to 255 over 64 pixels and is sampled at centres, so pixel 0 expects about 2
    // and pixel 63 about 253. Whichever diagonal splits the quad crosses this row at x = 32, so
    // the rising check also spans the join of its two triangles.
    list.AddQuad({0, 0, 0, 0, 0, 0, 0, 255}, {64, 0, 0, 0, 255, 0, 0, 255},
                 {64, 1, 0, 0, 255, 0, 0, 255}, {0, 1, 0, 0, 0, 0, 0, 255});
    Render();
    int previous = -1;
    for (int x = 0; x < 64; ++x) {
        int r = At(x, 0)[0];
        EXPECT_NEAR(r, (x + 0.5f) * 255 / 64, 1.0) << x;
        EXPECT_GE(r, previous);
        previous = r;
    }
}

TEST_F(SoftwareRasterizerTest, SameListGivesSameBytesWhenTheImageIsReused) {
    auto scene = [&](float shift) {
        Begin(50, 40, Color{0.1f, 0.2f, 0.3f, 1});
        for (int i = 0; i < 20; ++i)
            AddRotatedQuad(list, {shift + 2.5f * i, 1.7f * i + 3}, {9, 5}, 17.0f * i,
                           Color{0.05f * i, 0.5f, 1, 0.6f});
        AddGlow(list, {}, {25, 20}, 15, Color{1, 1, 0, 1});
    };
    scene(0);
    Render();
    // Has to be a copy, because the next Render changes the rasterizer's image.
    std::vector<uint8_t> first = raster.Pixels();
    // A different frame in between would leave traces if the image were not fully reset.
    scene(7.3f);
    Render();
    EXPECT_NE(raster.Pixels(), first);
    scene(0);
    Render();
    EXPECT_EQ(raster.Pixels(), first);
    EXPECT_EQ(raster.Pixels().size(), 50u * 40u * 4u);
}

TEST_F(SoftwareRasterizerTest, SkipsBrokenTrianglesAndDrawsUnknownTexturesWhite) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Begin(8, 8);
    list.AddRect(0, 0, nan, 4, kRed);
    // Large enough to cover the whole image if it were clipped instead of dropped; the count of 1
    // below rules that out.
    list.AddRect(0, 0, 4e7f, 4e7f, kRed);
    list.AddRect(0, 0, std::numeric_limits<float>::infinity(), 4, kRed);
    uint32_t v = list.AddVertex({});
    // Only v exists; the other two indices point past the end of the vertices.
    list.AddTriangle(v, v + 50, v + 51);
    list.SetTexture(999);
    list.AddRect(2, 2, 1, 1, Color::White());
    list.SetTexture(kWhiteTexture);
    list.batches.push_back({kWhiteTexture, {}, 1000, 30});  // range past the indices
    Render();
    EXPECT_EQ(Lit().count, 1);
    EXPECT_EQ(At(2, 2), (Rgba{255, 255, 255, 255}));

    // The previous frame held 8 * 8 * 4 = 256 bytes, so an empty result shows that the buffer
    // follows the new size.
    list.Reset(0, 0, Color::Black());
    list.AddRect(0, 0, 4, 4, kRed);
    Render();
    EXPECT_TRUE(raster.Pixels().empty());
}

}  // namespace
}  // namespace engine
