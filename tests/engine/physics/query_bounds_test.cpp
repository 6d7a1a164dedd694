// Point queries skip shapes by their reach before the exact test. The skip must
// never change an answer: probes on, just outside and beyond the tolerance band
// of every corner and edge, over shapes of every kind under turned, mirrored,
// uneven and nested placements, give the same colliders as asking each shape.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/WorldFrame2D.h"

using namespace engine;

namespace {

struct World {
    Engine e;
    std::vector<Collider2D*> all;
    std::vector<Vec2> probes;
};

// Corners of a collider in the world (a circle gives points around its rim).
std::vector<Vec2> Outline(const Collider2D& c) {
    WorldFrame2D f = WorldFrame2D::Of(c.transform());
    std::vector<Vec2> local;
    if (auto* b = dynamic_cast<const BoxCollider2D*>(&c)) {
        Vec2 h = b->size * 0.5f;
        local = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    } else if (auto* p = dynamic_cast<const PolygonCollider2D*>(&c)) {
        local = p->ShapePoints();
    } else {
        auto& circle = static_cast<const CircleCollider2D&>(c);
        float r = circle.radius * std::max(std::fabs(f.scale.x), std::fabs(f.scale.y));
        Vec2 centre = f.ToWorld(c.offset);
        std::vector<Vec2> rim;
        for (int i = 0; i < 16; ++i) {
            float a = float(i) * kPi / 8;
            rim.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
        }
        return rim;
    }
    std::vector<Vec2> world;
    for (Vec2 p : local) world.push_back(f.ToWorld(p + c.offset));
    return world;
}

void Build(World& w, uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(-1, 1);
    Transform* group = nullptr;
    for (int i = 0; i < 60; ++i) {
        if (i % 4 == 0) {
            group = &w.e.scene().CreateGameObject("group")->transform();
            group->SetLocalPosition({u(rng) * 4, u(rng) * 4, 0});
            group->SetLocalEulerAngles({0, 0, u(rng) * 180});
            float s = 0.5f + std::fabs(u(rng));
            group->SetLocalScale({i % 8 == 0 ? s : -s, i % 12 == 0 ? s * 2 : s, 1});
        }
        GameObject* go = w.e.scene().CreateGameObject("piece", group);
        go->transform().SetLocalPosition({u(rng), u(rng), 0});
        go->transform().SetLocalEulerAngles({0, 0, u(rng) * 180});
        float s = 0.3f + std::fabs(u(rng));
        go->transform().SetLocalScale({s, i % 5 == 0 ? s * 3 : (i % 7 == 0 ? -s : s), 1});
        Collider2D* c = nullptr;
        switch (i % 4) {
            case 0:
                c = go->AddComponent<CircleCollider2D>();
                static_cast<CircleCollider2D*>(c)->radius = 0.2f + std::fabs(u(rng));
                break;
            case 1:
                c = go->AddComponent<BoxCollider2D>();
                static_cast<BoxCollider2D*>(c)->size = {std::fabs(u(rng)) + 0.05f, 0.02f};
                break;
            case 2:  // a sliver whose far corner is far sharper than a degree
                c = go->AddComponent<PolygonCollider2D>();
                static_cast<PolygonCollider2D*>(c)->points = {{2, 0}, {0, 0.002f}, {0, -0.001f}};
                break;
            default:
                c = go->AddComponent<PolygonCollider2D>();
                static_cast<PolygonCollider2D*>(c)->points = {
                    {0, 0.4f}, {-0.35f, -0.2f}, {0, -0.3f}, {0.35f, -0.2f}};
        }
        c->offset = {u(rng) * 0.5f, u(rng) * 0.5f};
        w.all.push_back(c);
    }
    // Probes along every outline, pushed out past each corner by a few tolerances.
    const float steps[] = {0, 0.5f, 0.9f, 1.0f, 1.1f, 2, 10, 100, 1000, 1e4f};
    for (Collider2D* c : w.all) {
        std::vector<Vec2> outline = Outline(*c);
        Vec2 centre;
        for (Vec2 p : outline) centre = centre + p * (1.0f / float(outline.size()));
        for (size_t k = 0; k < outline.size(); ++k) {
            Vec2 corner = outline[k], next = outline[(k + 1) % outline.size()];
            Vec2 out = corner - centre;
            float len = std::sqrt(out.x * out.x + out.y * out.y);
            if (len > 0) out = out * (1 / len);
            for (float step : steps) {
                float d = step * Collider2D::kBoundaryTolerance;
                w.probes.push_back(corner + out * d);
                w.probes.push_back((corner + next) * 0.5f + out * d);
            }
        }
    }
    for (int i = 0; i < 2000; ++i) w.probes.push_back({u(rng) * 8, u(rng) * 8});
    w.e.step(1.0f / 60);
}

TEST(QueryBoundsTest, SkippingByReachNeverChangesWhatAPointHits) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        World w;
        Build(w, seed);
        std::vector<Collider2D*> got;
        size_t hits = 0;
        for (Vec2 p : w.probes) {
            std::vector<Collider2D*> want;
            for (auto it = w.all.rbegin(); it != w.all.rend(); ++it)
                if ((*it)->OverlapPoint(p)) want.push_back(*it);
            w.e.physics().OverlapPointAll(p, got);
            ASSERT_EQ(got, want) << "seed " << seed << " at " << p.x << ", " << p.y;
            hits += !want.empty();
        }
        EXPECT_GT(hits, w.probes.size() / 4);  // the probes do find shapes
    }
}

TEST(QueryBoundsTest, PointsBeyondTheNumbersGoToTheExactTest) {
    // A triangle whose edges all give undefined products for an infinite point:
    // the exact test lets it through, and so must the skip.
    Engine e;
    auto* go = e.scene().CreateGameObject("t");
    auto* c = go->AddComponent<PolygonCollider2D>();
    c->points = {{0, 0}, {1, 1}, {0, 1}};
    e.step(1.0f / 60);
    const float inf = std::numeric_limits<float>::infinity();
    for (Vec2 p : {Vec2{inf, inf}, Vec2{-inf, 0}, Vec2{NAN, 0}, Vec2{1e30f, 1e30f}})
        EXPECT_EQ(e.physics().OverlapPoint(p) != nullptr, c->OverlapPoint(p)) << p.x << ", " << p.y;
}

}  // namespace
