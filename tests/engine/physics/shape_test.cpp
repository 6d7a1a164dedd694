/*
 * Checks the engine's 2D colliders by asking them directly whether points lie inside, without
 * stepping the engine. A table pairs shapes with placements and probe points, and two tests walk
 * it: one compares the answers at known points, the other samples a grid against the world bounds.
 * The remaining tests build single colliders for parent transforms, uneven scale, shapes without
 * area, and polygon outlines that must be reordered, reduced or replaced by their hull. The
 * polygon tests also capture the log, because a warning, or its absence, is part of the expected
 * result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestUtil.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"

using namespace engine;
using test::Place;
using test::Placement;

namespace {

struct Probe {
    Vec2 local;  // shape coordinates, before offset and scale
    bool inside;
};

// One shape under test. The tests run make once per placement, on a fresh object, and set offset
// on the collider it returns, so make only has to set the geometry.
struct ShapeCase {
    std::string name;
    std::function<Collider2D*(GameObject&)> make;
    Vec2 offset;
    std::vector<Placement> placements;
    std::vector<Probe> probes;
};

Collider2D* Circle(GameObject& go) {
    auto* c = go.AddComponent<CircleCollider2D>();
    c->radius = 1;
    return c;
}

Collider2D* Box(GameObject& go) {
    auto* c = go.AddComponent<BoxCollider2D>();
    c->size = {2, 1};
    return c;
}

// A house: square body with a roof, counter-clockwise.
const std::vector<Vec2> kHouse{{0, 0}, {2, 0}, {2, 1}, {1, 2}, {0, 1}};

Collider2D* House(GameObject& go) {
    auto* c = go.AddComponent<PolygonCollider2D>();
    c->points = kHouse;
    return c;
}

// The same outline read backwards, so both windings describe one region and must give the same
// answers.
Collider2D* HouseClockwise(GameObject& go) {
    auto* c = go.AddComponent<PolygonCollider2D>();
    c->points.assign(kHouse.rbegin(), kHouse.rend());
    return c;
}

// The table is built on the first call and shared by the tests that walk it. Probes come in near
// pairs around an edge: for the circle, (0.7, 0.7) is 0.99 from the centre and inside, (0.72,
// 0.72) is 1.02 away and outside. Points exactly on an edge count as inside. Placements with one
// negative scale mirror the shape, which also reverses a polygon's winding; with two negative
// factors the winding stays.
const std::vector<ShapeCase>& Cases() {
    // Uniform scales only for the circle: under a non-uniform one it stays round
    // (CircleKeepsItsShapeUnderNonUniformScale).
    static const std::vector<ShapeCase> cases{
        {"circle",
         Circle,
         {0.5f, -0.25f},
         {{}, {{1, 2}, 90, {2, 2}}, {{-3, 0.5f}, 200, {0.5f, 0.5f}}, {{0, 0}, 0, {-1, 1}}},
         {{{0, 0}, true},
          {{1, 0}, true},
          {{0, -1}, true},
          {{0.7f, 0.7f}, true},
          {{1.03f, 0}, false},
          {{0, -1.03f}, false},
          {{0.72f, 0.72f}, false}}},
        {"box",
         Box,
         {0.5f, 0.25f},
         {{}, {{1, -2}, 30}, {{0, 3}, 90, {2, 0.5f}}, {{2, 2}, 0, {-1, 1}}, {{0, 0}, 135, {1, -3}}},
         {{{0, 0}, true},
          {{1, 0}, true},
          {{1, 0.5f}, true},
          {{-1, -0.5f}, true},
          {{0.9f, 0.45f}, true},
          {{1.02f, 0}, false},
          {{0, 0.54f}, false},
          {{-1.02f, -0.5f}, false}}},
        {"polygon",
         House,
         {-1, -1},
         {{}, {{3, 1}, 90, {2, 1}}, {{0, 0}, 45, {1, -1}}, {{-2, 1}, 300, {-0.5f, -2}}},
         {{{1, 1}, true},
          {{1, 0}, true},
          {{2, 1}, true},
          {{1.5f, 1.5f}, true},
          {{0, 0.5f}, true},
          {{1.6f, 1.6f}, false},
          {{0.4f, 1.6f}, false},
          {{-0.03f, 0.5f}, false},
          {{1, -0.03f}, false},
          {{2.03f, 0.5f}, false}}},
        {"clockwise polygon",
         HouseClockwise,
         {0, 0},
         {{}, {{1, 1}, 60, {1.5f, 1.5f}}},
         {{{1, 1}, true}, {{1, 2}, true}, {{2.03f, 1}, false}, {{1, -0.03f}, false}}},
    };
    return cases;
}

TEST(Physics2DShape, PointsInsideOutsideAndOnTheBoundary) {
    Engine e;
    for (const ShapeCase& sc : Cases())
        for (const Placement& at : sc.placements) {
            GameObject* go = e.scene().CreateGameObject(sc.name);
            test::Apply(*go, at);
            Collider2D* c = sc.make(*go);
            c->offset = sc.offset;
            for (const Probe& p : sc.probes) {
                // The offset belongs to the shape's local frame, so it is added before the
                // placement scales and turns the point. For the circle at scale (-1, 1) without
                // rotation, probe (1, 0) plus offset (0.5, -0.25) gives (1.5, -0.25), which lands
                // at (-1.5, -0.25).
                Vec2 w = Place(at, sc.offset + p.local);
                EXPECT_EQ(c->OverlapPoint(w), p.inside)
                    << sc.name << " at (" << at.position.x << ", " << at.position.y << ") "
                    << at.degrees << " deg, scale (" << at.scale.x << ", " << at.scale.y
                    << "), probe (" << p.local.x << ", " << p.local.y << ")";
            }
        }
}

TEST(Physics2DShape, WorldBoundsHoldTheShapeTightly) {
    // Every point found inside lies in the bounds, and the points found inside
    // reach the bounds on all four sides (to within the sampling step).
    Engine e;
    const float step = 0.02f;
    for (const ShapeCase& sc : Cases())
        for (const Placement& at : sc.placements) {
            GameObject* go = e.scene().CreateGameObject(sc.name);
            test::Apply(*go, at);
            Collider2D* c = sc.make(*go);
            c->offset = sc.offset;
            Rect b = c->WorldBounds();
            // The extremes start inverted, so a collider that contains no sample leaves them at
            // 1e9 and fails the four comparisons below instead of passing unnoticed.
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            // The grid reaches one unit past the bounds on all sides; without that margin, a shape
            // sticking out of bounds that are too small would never be sampled there.
            for (float x = b.x - 1; x <= b.x + b.width + 1; x += step)
                for (float y = b.y - 1; y <= b.y + b.height + 1; y += step) {
                    if (!c->OverlapPoint({x, y})) continue;
                    EXPECT_TRUE(b.Contains({x, y})) << sc.name << " (" << x << ", " << y << ")";
                    x0 = std::min(x0, x), y0 = std::min(y0, y);
                    x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
            SCOPED_TRACE(sc.name + " at " + std::to_string(at.degrees) + " deg");
            EXPECT_NEAR(x0, b.x, 2 * step);
            EXPECT_NEAR(y0, b.y, 2 * step);
            EXPECT_NEAR(x1, b.x + b.width, 2 * step);
            EXPECT_NEAR(y1, b.y + b.height, 2 * step);
        }
}

TEST(Physics2DShape, WorldPlacementComesThroughTheParentChain) {
    Engine e;
    GameObject* parent = e.scene().CreateGameObject("parent");
    // The parent's scale is uniform on purpose: an uneven one above a turned child would shear it,
    // and a position, one angle and a scale could not describe the result. Here the child's offset
    // (1, 0) doubles to (2, 0), the angles add up to 45, and the scales multiply to (2, 1).
    test::Apply(*parent, {{3, -1}, 30, {2, 2}});
    GameObject* child = e.scene().CreateGameObject("child", &parent->transform());
    child->transform().SetLocalPosition({1, 0, 0});
    child->transform().SetLocalEulerAngles({0, 0, 15});
    child->transform().SetLocalScale({1, 0.5f, 1});
    auto* box = child->AddComponent<BoxCollider2D>();
    box->size = {2, 2};
    // The child's world frame: (3, -1) + R30 (2, 0), turned 45 degrees, scaled (2, 1).
    Placement world{Place({{3, -1}, 30}, {2, 0}), 45, {2, 1}};
    for (Probe p : std::vector<Probe>{{{0.99f, 0.98f}, true},
                                      {{-0.99f, -0.98f}, true},
                                      {{1.02f, 0}, false},
                                      {{0, 1.03f}, false}})
        EXPECT_EQ(box->OverlapPoint(Place(world, p.local)), p.inside)
            << p.local.x << "," << p.local.y;
}

// The larger scale factor by size sets the radius: |-3| times 0.5 is 1.5. Around the centre (1, 1)
// that puts (2.5, 1) and (1, -0.5) exactly on the edge, whatever the rotation, while an average of
// the factors would leave both outside.
TEST(Physics2DShape, CircleKeepsItsShapeUnderNonUniformScale) {
    Engine e;
    GameObject* go = e.scene().CreateGameObject("c");
    test::Apply(*go, {{1, 1}, 30, {1, -3}});
    auto* c = go->AddComponent<CircleCollider2D>();  // radius 0.5 -> 1.5 in the world
    EXPECT_TRUE(c->OverlapPoint({2.5f, 1}));
    EXPECT_TRUE(c->OverlapPoint({1, -0.5f}));
    EXPECT_FALSE(c->OverlapPoint({2.52f, 1}));
}

TEST(Physics2DShape, ShapesWithoutAreaContainNothing) {
    Engine e;
    // Returns true as soon as one of the four points counts as inside. The origin lies on each
    // collapsed shape tried below, and (0.5, 0) on both flattened boxes, so the rule that edges
    // count as inside must not apply once the area is zero.
    auto probeAll = [&](Vec2 scale, auto setup) {
        GameObject* go = e.scene().CreateGameObject("flat");
        test::Apply(*go, {{0, 0}, 0, scale});
        Collider2D* c = setup(*go);
        for (Vec2 p : {Vec2{0, 0}, Vec2{0.5f, 0}, Vec2{0, 0.5f}, Vec2{0.2f, 0.1f}})
            if (c->OverlapPoint(p)) return true;
        return false;
    };
    EXPECT_FALSE(probeAll({0, 0}, Circle));
    EXPECT_FALSE(probeAll({1, 0}, Box));
    EXPECT_FALSE(probeAll({0, 0}, House));
    EXPECT_FALSE(probeAll({1, 1}, [](GameObject& go) {
        auto* c = go.AddComponent<CircleCollider2D>();
        c->radius = 0;
        return c;
    }));
    EXPECT_FALSE(probeAll({1, 1}, [](GameObject& go) {
        auto* c = go.AddComponent<BoxCollider2D>();
        c->size = {1, 0};
        return c;
    }));
}

TEST(Physics2DPolygon, ClockwiseConvexPointsAreTurnedRoundSilently) {
    Engine e;
    LogCapture log;
    auto* c = static_cast<PolygonCollider2D*>(HouseClockwise(*e.scene().CreateGameObject("p")));
    const std::vector<Vec2>& shape = c->ShapePoints();
    ASSERT_EQ(shape.size(), kHouse.size());
    double area2 = 0;
    for (size_t i = 0; i < shape.size(); ++i) {
        Vec2 a = shape[i], b = shape[(i + 1) % shape.size()];
        // Shoelace sum, giving twice the signed area. The house is a 2 by 1 body plus a roof
        // triangle of area 1, so the edges add 0 + 2 + 3 + 1 + 0 = 6; clockwise order would give
        // -6.
        area2 += double(a.x) * b.y - double(b.x) * a.y;
    }
    EXPECT_DOUBLE_EQ(area2, 2 * 3.0);  // counter-clockwise: positive area
    EXPECT_TRUE(log.Lines().empty());
}

TEST(Physics2DPolygon, RepeatedAndCollinearPointsAreStillConvex) {
    Engine e;
    LogCapture log;
    auto* c = e.scene().CreateGameObject("p")->AddComponent<PolygonCollider2D>();
    // Of the seven points, the second (1, 0) and the closing (0, 0) are repeats, and (1, 0) lies
    // on the straight bottom edge, which leaves four corners.
    c->points = {{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}};
    EXPECT_EQ(c->ShapePoints().size(), 4u);
    EXPECT_TRUE(c->OverlapPoint({1, 0}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(Physics2DPolygon, NonConvexPointsFallBackToTheirHull) {
    struct Bad {
        const char* name;
        std::vector<Vec2> points;
        Vec2 onlyInHull;  // outside the outline as given, inside its hull
    };
    // Each outline defeats a different shortcut. The dent has one turn the wrong way and the bow
    // tie crosses itself. The star turns the same way at every corner but goes round twice, so
    // checking turn directions alone would accept it. The spike runs out to (3, 0) and back along
    // the same line, and its hull keeps that tip.
    const std::vector<Bad> cases{
        {"dent", {{0, 0}, {2, 0}, {2, 2}, {1, 0.5f}, {0, 2}}, {1, 1.5f}},
        {"bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, {1, 1.8f}},
        {"star",
         {{0, 1}, {0.588f, -0.809f}, {-0.951f, 0.309f}, {0.951f, 0.309f}, {-0.588f, -0.809f}},
         {0.41f, 0.57f}},
        {"spike", {{0, 0}, {2, 0}, {3, 0}, {2, 0}, {2, 2}, {0, 2}}, {2.5f, 0.2f}},
    };
    Engine e;
    for (const Bad& b : cases) {
        LogCapture log;
        auto* c = e.scene().CreateGameObject(b.name)->AddComponent<PolygonCollider2D>();
        c->points = b.points;
        EXPECT_TRUE(c->OverlapPoint(b.onlyInHull)) << b.name;
        EXPECT_FALSE(c->OverlapPoint({5, 5})) << b.name;
        // Comparing the whole list also proves that the warning came once, although the collider
        // was queried twice.
        EXPECT_EQ(log.Lines(),
                  std::vector<std::string>{"PolygonCollider2D on \"" + std::string(b.name) +
                                           "\": points are not convex; using their "
                                           "convex hull"});
    }
}

TEST(Physics2DPolygon, PointsWithoutAreaContainNothing) {
    Engine e;
    LogCapture log;
    auto* c = e.scene().CreateGameObject("line")->AddComponent<PolygonCollider2D>();
    EXPECT_FALSE(c->OverlapPoint({0, 0}));  // no points yet: silent
    c->points = {{0, 0}, {1, 1}, {2, 2}};
    EXPECT_FALSE(c->OverlapPoint({1, 1}));
    EXPECT_FALSE(c->OverlapPoint({1, 1}));  // logged once, not per query
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"PolygonCollider2D on \"line\": points "
                                                    "enclose no area; the collider contains "
                                                    "nothing"});
}

TEST(Physics2DPolygon, ChangingPointsReshapesTheCollider) {
    Engine e;
    auto* c = e.scene().CreateGameObject("p")->AddComponent<PolygonCollider2D>();
    c->points = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    EXPECT_TRUE(c->OverlapPoint({0.5f, 0.5f}));
    // The points are replaced by plain assignment after a query has already used the old ones. The
    // next query must notice this by itself; a shape kept from before would still contain (0.5,
    // 0.5).
    c->points = {{2, 0}, {3, 0}, {3, 1}, {2, 1}};
    EXPECT_FALSE(c->OverlapPoint({0.5f, 0.5f}));
    EXPECT_TRUE(c->OverlapPoint({2.5f, 0.5f}));
}

}  // namespace
