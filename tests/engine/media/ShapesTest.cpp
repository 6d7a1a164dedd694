#include <gtest/gtest.h>

#include <cmath>

#include "RasterFixture.h"
#include "engine/media/Shapes.h"

namespace engine {
namespace {

class ShapesTest : public RasterFixture {};

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(Affine2Test, RotatesCounterClockwiseOnScreenAndComposesRightToLeft) {
    ExpectNear(Affine2::Rotation(90).Apply({1, 0}), {0, -1});  // right turns to up (y down)
    ExpectNear(Affine2::Rotation(90).Apply({0, -1}), {-1, 0});
    // Scale, then rotate, then move.
    ExpectNear(Affine2::TRS({10, 20}, 90, {2, 3}).Apply({1, 0}), {10, 18});
    ExpectNear(Affine2::TRS({10, 20}, 90, {2, 3}).Apply({0, 1}), {13, 20});
    Affine2 a{1.5f, -0.5f, 2, 0.25f, 3, -4}, b{0.2f, 1.1f, -0.7f, 0.9f, -2, 5};
    ExpectNear((a * b).Apply({1.25f, -3}), a.Apply(b.Apply({1.25f, -3})));
    ExpectNear((a * b).ApplyVector({1.25f, -3}), a.ApplyVector(b.ApplyVector({1.25f, -3})));
    EXPECT_FLOAT_EQ(Affine2::Scale({2, -5}).MaxScale(), 5);
}

TEST(CircleSegmentsTest, KeepsChordErrorUnderAQuarterPixel) {
    int previous = 0;
    for (float r : {0.0f, 1.0f, 4.0f, 10.0f, 40.0f, 100.0f, 300.0f, 1000.0f}) {
        int n = CircleSegments(r);
        EXPECT_EQ(n % 4, 0) << r;
        EXPECT_GE(n, 8);
        EXPECT_LE(n, 256);
        EXPECT_GE(n, previous) << r;
        if (n < 256) {
            EXPECT_LE(r * (1 - std::cos(kPi / static_cast<float>(n))), 0.25f) << r;
        }
        previous = n;
    }
}

TEST_F(ShapesTest, RotatedQuadTurnsCounterClockwiseWithItsTexture) {
    Texture corners;  // top-left texel red, the rest blue
    corners.width = corners.height = 2;
    corners.linearFilter = false;
    corners.rgba = {255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    Begin(40, 40);
    list.SetTexture(textures.Add(corners));
    AddRotatedQuad(list, {20, 20}, {20, 10}, 90, Color::White());
    Render();
    PixelBox lit = Lit();
    EXPECT_EQ(lit.x0, 15);  // now 10 wide and 20 tall
    EXPECT_EQ(lit.x1, 24);
    EXPECT_EQ(lit.y0, 10);
    EXPECT_EQ(lit.y1, 29);
    // A quarter turn to the left carries the top-left corner to the bottom left.
    EXPECT_EQ(At(16, 28), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(At(16, 11), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(At(23, 28), (Rgba{0, 0, 255, 255}));
}

TEST_F(ShapesTest, QuadTakesAnyAffineMapIncludingAMirror) {
    // A world-style map: y up, 10 pixels per unit, origin at the screen's bottom left.
    Affine2 world{10, 0, 0, -10, 0, 40};
    Begin(40, 40);
    AddQuad(list, world, {1, 1, 2, 1}, Color::White());
    Render();
    PixelBox lit = Lit();
    EXPECT_EQ(lit.count, 200);
    EXPECT_EQ(lit.x0, 10);
    EXPECT_EQ(lit.x1, 29);
    EXPECT_EQ(lit.y0, 20);
    EXPECT_EQ(lit.y1, 29);
}

TEST_F(ShapesTest, CircleRingAndRoundedRectCoverTheirAreas) {
    const Color white = Color::White();
    const Rgba on{255, 255, 255, 255};
    const Rgba off{0, 0, 0, 255};

    Begin(64, 64);
    AddCircle(list, {}, {32, 32}, 20, white);
    Render();
    EXPECT_NEAR(Lit(128).count, kPi * 20 * 20, 40);
    EXPECT_EQ(At(32, 13), on);  // the rim pixel (row 12) is smoothed
    EXPECT_EQ(At(32, 11), off);

    Begin(64, 64);
    AddRing(list, {}, {32, 32}, 10, 20, white);
    Render();
    EXPECT_NEAR(Lit(128).count, kPi * (20 * 20 - 10 * 10), 40);
    EXPECT_EQ(At(32, 32), off);
    EXPECT_EQ(At(32, 17), on);

    Begin(64, 64);
    AddRoundedRect(list, {}, {10, 10, 40, 20}, 8, white);
    Render();
    EXPECT_NEAR(Lit(128).count, 40 * 20 - (4 - kPi) * 8 * 8, 12);
    EXPECT_EQ(At(10, 10), off);  // corner cut away
    EXPECT_EQ(At(30, 10), on);   // straight edges intact
    EXPECT_EQ(At(10, 20), on);

    Begin(64, 64);  // an oversized radius becomes a stadium inside the rect
    AddRoundedRect(list, {}, {10, 10, 40, 20}, 100, white);
    Render();
    PixelBox stadium = Lit(128);
    EXPECT_EQ(stadium.x0, 10);
    EXPECT_EQ(stadium.x1, 49);
    EXPECT_EQ(stadium.y0, 10);
    EXPECT_EQ(stadium.y1, 29);
    EXPECT_EQ(At(10, 10), off);
}

TEST_F(ShapesTest, LineCoversItsThicknessAndSkipsZeroLength) {
    Begin(16, 16);
    AddLine(list, {}, {2, 5}, {12, 5}, 2, Color::White());
    AddLine(list, {}, {3, 3}, {3, 3}, 4, Color::White());
    Render();
    PixelBox lit = Lit(128);
    EXPECT_EQ(lit.count, 20);
    EXPECT_EQ(lit.x0, 2);
    EXPECT_EQ(lit.x1, 11);
    EXPECT_EQ(lit.y0, 4);
    EXPECT_EQ(lit.y1, 5);
}

// Every filled shape gets a soft edge one pixel wide, centred on its outline:
// the interior is drawn exactly once (no seam between fill and fringe), a pixel
// more than a pixel outside stays clear, and the total coverage is the area.
TEST_F(ShapesTest, EdgesAreSmoothedAcrossOnePixelAndTheInteriorIsDrawnOnce) {
    struct Case {
        const char* name;
        void (*draw)(DrawList&, Color);
        float (*signedDistance)(Vec2);  // to the outline, positive inside
        float area;
    };
    const Case cases[] = {
        {"circle",
         [](DrawList& l, Color c) {
             AddCircle(l, {}, {32.3f, 31.6f}, 20, c);
         },
         [](Vec2 p) { return 20 - std::hypot(p.x - 32.3f, p.y - 31.6f); }, kPi * 400},
        {"ring",
         [](DrawList& l, Color c) {
             AddRing(l, {}, {32.3f, 31.6f}, 10, 20, c);
         },
         [](Vec2 p) {
             float r = std::hypot(p.x - 32.3f, p.y - 31.6f);
             return std::min(20 - r, r - 10);
         },
         kPi * 300},
        {"turned square",
         [](DrawList& l, Color c) {
             const Vec2 square[] = {{-15, -15}, {15, -15}, {15, 15}, {-15, 15}};
             AddConvexPolygon(l, Affine2::TRS({32, 32}, 30, {1, 1}), square, c);
         },
         [](Vec2 p) {
             Vec2 q = Affine2::Rotation(-30).Apply(p - Vec2{32, 32});
             return 15 - std::max(std::fabs(q.x), std::fabs(q.y));
         },
         900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Begin(64, 64);
        c.draw(list, Color{1, 1, 1, 0.5f});
        Render();
        float coverage = 0;
        int graded = 0, wrong = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                int v = At(x, y)[0];
                coverage += static_cast<float>(v) / 128;
                float d = c.signedDistance({x + 0.5f, y + 0.5f});
                graded += v > 0 && v < 127;
                bool ok = d > 1.0f ? v == 128 : d < -1.0f ? v == 0 : true;
                if (!ok && ++wrong <= 5) ADD_FAILURE() << x << "," << y << " d=" << d << " v=" << v;
            }
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(graded, 20) << "a hard edge";
        EXPECT_NEAR(coverage, c.area, c.area * 0.02f);
    }
}

TEST_F(ShapesTest, RoundedCornersStayRoundUnderNonUniformScale) {
    // A unit square stretched to 200 x 40 pixels, radius a quarter of the shorter side.
    Begin(240, 80);
    const Affine2 stretched = Affine2::Translation({20, 20}) * Affine2::Scale({200, 40});
    AddRoundedRect(list, stretched, {0, 0, 1, 1}, 0.25f, Color::White());
    Render();
    auto covered = [this](float x, float y) {
        return At(static_cast<int>(x), static_cast<int>(y))[0] >= 128;
    };
    // Corners of radius 10 pixels at every corner, the same along both axes.
    const Vec2 corners[] = {{30, 30}, {210, 30}, {210, 50}, {30, 50}};
    for (Vec2 centre : corners) {
        float sx = centre.x < 100 ? -1.0f : 1.0f, sy = centre.y < 40 ? -1.0f : 1.0f;
        for (float degrees : {15.0f, 45.0f, 75.0f}) {
            float a = degrees * kDeg2Rad;
            Vec2 dir{sx * std::cos(a), sy * std::sin(a)};
            EXPECT_TRUE(covered(centre.x + dir.x * 8.5f, centre.y + dir.y * 8.5f))
                << centre.x << "," << centre.y << " at " << degrees;
            EXPECT_FALSE(covered(centre.x + dir.x * 11.5f, centre.y + dir.y * 11.5f))
                << centre.x << "," << centre.y << " at " << degrees;
        }
    }
    // Past the corner the edges run straight (a lens would still be curving away).
    EXPECT_TRUE(covered(45, 20));
    EXPECT_TRUE(covered(20, 35));
    EXPECT_FALSE(covered(45, 18));
}

TEST_F(ShapesTest, GlowFadesFromItsColourToNothingAtTheRim) {
    Begin(64, 64);
    AddGlow(list, {}, {32.5f, 32.5f}, 24, Color{1, 0.5f, 0, 1});  // centred on a pixel centre
    Render();
    EXPECT_EQ(At(32, 32)[0], 255);
    EXPECT_NEAR(At(32, 32)[1], 128, 3);
    int previous = 256;
    for (int x = 32; x < 64; ++x) {
        int r = At(x, 32)[0];
        EXPECT_LE(r, previous) << x;
        previous = r;
    }
    EXPECT_NEAR(At(40, 32)[0], 255 * (1 - 8.0f / 24) * (1 - 8.0f / 24), 2);
    EXPECT_LE(At(55, 32)[0], 5);
    EXPECT_EQ(At(56, 32)[0], 0);
}

}  // namespace
}  // namespace engine
