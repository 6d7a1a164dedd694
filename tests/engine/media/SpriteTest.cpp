/*
 * Checks how sprites turn into pixels, first by drawing primitives straight through a box-to-image
 * map, then through SpriteRenderer components placed in a world. The small builder functions
 * assemble primitives, DrawSprite appends their triangles to the list, and the fixture renders and
 * measures them. In between, the sprite library is tested for lookup and replacement. Expected
 * pixels follow from the maps: 100 pixels per box unit in the direct tests and 10 per world unit
 * in the others, with y up in both.
 */
#include <gtest/gtest.h>

#include "MediaWorld.h"
#include "RasterFixture.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteRenderer.h"

namespace engine {
namespace {

// The unit box onto a 100 x 100 image: box (-0.5, 0.5) is the top-left pixel corner.
constexpr Affine2 kBoxToImage{100, 0, 0, -100, 50, 50};

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1};
const Rgba kRedBytes{255, 0, 0, 255}, kGreenBytes{0, 255, 0, 255}, kBlackBytes{0, 0, 0, 255};

// Radius, rotation and points keep their defaults; the With functions below take a primitive by
// value and return the changed copy, so calls can be nested.
SpritePrimitive Primitive(ShapeKind kind, Vec2 center, Vec2 size, Color color = Color::White()) {
    SpritePrimitive p;
    p.kind = kind;
    p.center = center;
    p.size = size;
    p.color = color;
    return p;
}

class DrawSpriteTest : public RasterFixture {};

TEST_F(DrawSpriteTest, BoxYPointsUpOnScreen) {
    // Box y from 0 to 0.5 becomes rows 0..49 for the rectangle. The circle's centre (0.25, -0.25)
    // lands on (75, 75) with a radius of 25 pixels.
    Sprite sprite{"halves",
                  {Primitive(ShapeKind::Rect, {0, 0.25f}, {1, 0.5f}, kRed),
                   Primitive(ShapeKind::Circle, {0.25f, -0.25f}, {0.5f, 0.5f}, kGreen)}};
    Begin(100, 100);
    DrawSprite(list, sprite, kBoxToImage, Color::White());
    Render();
    // The rectangle fills the upper half; the circle sits in the lower right quarter.
    EXPECT_EQ(At(10, 10), kRedBytes);
    EXPECT_EQ(At(90, 49), kRedBytes);
    EXPECT_EQ(At(10, 60), kBlackBytes);
    EXPECT_EQ(At(75, 75), kGreenBytes);
    EXPECT_EQ(At(51, 75), kGreenBytes);
    // Inside the circle's box but about 30 pixels from its centre, so beyond the rim.
    EXPECT_EQ(At(53, 53), kBlackBytes);
    EXPECT_EQ(At(25, 75), kBlackBytes);
}

TEST_F(DrawSpriteTest, TintMultipliesEveryColourAndClearSkips) {
    Sprite sprite{"tinted", {Primitive(ShapeKind::Rect, {0, 0}, {1, 1}, {0.5f, 1, 1, 1})}};
    Begin(100, 100);
    DrawSprite(list, sprite, kBoxToImage, {1, 0.5f, 1, 1});
    Render();
    // Channels multiply: red 0.5 * 1 and green 1 * 0.5 both come out as byte 128.
    EXPECT_EQ(At(50, 50), (Rgba{128, 128, 255, 255}));
    // A fully transparent tint must append no geometry at all, which the pixels alone could not
    // show.
    size_t vertices = list.vertices.size();
    DrawSprite(list, sprite, kBoxToImage, Color::Clear());
    EXPECT_EQ(list.vertices.size(), vertices);
}

struct KindCase {
    const char* name;
    SpritePrimitive primitive;
    PixelBox expected;  // lit bounds, inclusive
    // Allowed difference in pixels for each of the four bounds.
    int tolerance;
    int darkX = -1, darkY = -1;  // a pixel inside the bounds that stays unlit
};

SpritePrimitive WithRadius(SpritePrimitive p, float radius) {
    p.radius = radius;
    return p;
}
SpritePrimitive WithRotation(SpritePrimitive p, float degrees) {
    p.rotation = degrees;
    return p;
}
SpritePrimitive WithPoints(SpritePrimitive p, std::vector<Vec2> points) {
    p.points = std::move(points);
    return p;
}

TEST_F(DrawSpriteTest, EveryKindFillsItsBox) {
    // The turned rectangle is 25 pixels wide and 50 tall around (50, 50), so x runs from 37.5 to
    // 62.5 and y from 25 to 75. For the line, radius acts as the full thickness: 10 pixels, 5 on
    // either side, so the corner at (90, 50) reaches column 94 and row 54, while the ends are cut
    // flat at 10. The star's dark pixel (70, 30) lies in a notch between two tips, where filling
    // it as a convex shape would light it.
    const KindCase cases[] = {
        {"rect turned a quarter",
         WithRotation(Primitive(ShapeKind::Rect, {0, 0}, {0.5f, 0.25f}), 90),
         {38, 25, 62, 74},
         1},
        {"rounded rect",
         WithRadius(Primitive(ShapeKind::RoundedRect, {0, 0}, {0.6f, 0.6f}), 0.1f),
         {20, 20, 79, 79},
         0,
         21,
         21},
        {"ellipse",
         Primitive(ShapeKind::Circle, {0, 0}, {0.8f, 0.4f}),
         {10, 30, 89, 69},
         1,
         12,
         32},
        {"ring",
         WithRadius(Primitive(ShapeKind::Ring, {0, 0}, {0.8f, 0.8f}), 0.1f),
         {10, 10, 89, 89},
         1,
         50,
         50},
        {"polygon scaled by size",
         WithPoints(Primitive(ShapeKind::Polygon, {0, 0}, {0.5f, 0.5f}),
                    {{0, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}}),
         {25, 25, 74, 74},
         1,
         27,
         27},
        {"star, not convex",
         WithPoints(Primitive(ShapeKind::Polygon, {0, 0}, {1, 1}), {{0, 0.5f},
                                                                    {0.1f, 0.1f},
                                                                    {0.5f, 0},
                                                                    {0.1f, -0.1f},
                                                                    {0, -0.5f},
                                                                    {-0.1f, -0.1f},
                                                                    {-0.5f, 0},
                                                                    {-0.1f, 0.1f}}),
         {0, 0, 99, 99},
         2,
         70,
         30},
        {"bent line",
         WithRadius(WithPoints(Primitive(ShapeKind::Line, {0, 0}, {1, 1}),
                               {{-0.4f, 0}, {0.4f, 0}, {0.4f, 0.4f}}),
                    0.1f),
         {10, 10, 94, 54},
         1,
         20,
         20},
        {"glow", Primitive(ShapeKind::Glow, {0.1f, 0}, {0.6f, 0.6f}), {30, 20, 89, 79}, 3},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        Begin(100, 100);
        DrawSprite(list, Sprite{c.name, {c.primitive}}, kBoxToImage, Color::White());
        Render();
        // Smoothed edges count where they cover a pixel at least half way; the
        // glow is soft all over.
        PixelBox lit = c.primitive.kind == ShapeKind::Glow ? Lit() : Lit(128);
        // The glow has the widest tolerance, as it fades to nothing at its rim and the outermost
        // pixels may round to zero.
        EXPECT_NEAR(lit.x0, c.expected.x0, c.tolerance);
        EXPECT_NEAR(lit.y0, c.expected.y0, c.tolerance);
        EXPECT_NEAR(lit.x1, c.expected.x1, c.tolerance);
        EXPECT_NEAR(lit.y1, c.expected.y1, c.tolerance);
        // Bounds alone would not tell a ring from a disc or an ellipse from a rectangle; the dark
        // pixel does. A negative darkX means there is none to check.
        if (c.darkX >= 0) {
            EXPECT_EQ(At(c.darkX, c.darkY), kBlackBytes);
        }
    }
}

TEST(SpriteLibraryTest, FindsByNameAndReplacesASameNamedSprite) {
    SpriteLibrary library;
    library.Add({"dot", {Primitive(ShapeKind::Circle, {0, 0}, {1, 1})}});
    library.Add({"bar", {}});
    // Has no primitives, unlike the first "dot", so the lookup below can tell which one was kept.
    library.Add({"dot", {}});
    EXPECT_EQ(library.Count(), 2u);
    ASSERT_TRUE(library.Find("dot"));
    EXPECT_TRUE(library.Find("dot")->primitives.empty());
    EXPECT_EQ(library.Find("bar")->name, "bar");
    EXPECT_EQ(library.Find("nope"), nullptr);
}

class SpriteRendererTest : public MediaWorld {};

TEST_F(SpriteRendererTest, PlainSquareAtWorldPlacementAndLossyScale) {
    GameObject* parent = Create("parent");
    parent->transform().SetLocalScale({2, 2, 1});
    // The parent's scale doubles both offset and size: local (1, 0.5) becomes world (2, 1), which
    // is pixel corner (70, 40).
    GameObject* go = Create("square", {1, 0.5f, 0}, &parent->transform());
    auto* r = go->AddComponent<SpriteRenderer>();
    r->color = kRed;
    Render();
    // World (2, 1), 2 x 2 units: pixels 60..79 across, 30..49 down.
    EXPECT_EQ(At(60, 30), kRedBytes);
    EXPECT_EQ(At(79, 49), kRedBytes);
    EXPECT_EQ(At(59, 40), kBlackBytes);
    EXPECT_EQ(At(70, 50), kBlackBytes);
    EXPECT_EQ(At(70, 29), kBlackBytes);
}

TEST_F(SpriteRendererTest, TurnsCounterClockwiseAndStretchesToSize) {
    // A green bar with a red tip on its right end.
    auto sprite = std::make_shared<const Sprite>(
        Sprite{"pointer",
               {Primitive(ShapeKind::Rect, {0, 0}, {1, 1}, kGreen),
                Primitive(ShapeKind::Rect, {0.4f, 0}, {0.2f, 1}, kRed)}});
    GameObject* go = Create("pointer");
    go->transform().SetEulerAngles({0, 0, 90});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    // Stretches the unit box to 4 x 2 before the turn. The tip then covers 1.2 to 2 units along
    // the bar, which after the turn is rows 30..37.
    r->size = {4, 2};
    Render();
    // Turned a quarter to the left: 2 units wide, 4 tall, the tip at the top.
    EXPECT_EQ(At(50, 32), kRedBytes);
    EXPECT_EQ(At(50, 65), kGreenBytes);
    EXPECT_EQ(At(41, 50), kGreenBytes);
    // Two pixels outside the left edge at 40; the next two checks do the same above row 30 and
    // below row 69.
    EXPECT_EQ(At(38, 50), kBlackBytes);
    EXPECT_EQ(At(50, 28), kBlackBytes);
    EXPECT_EQ(At(50, 72), kBlackBytes);
}

}  // namespace
}  // namespace engine
