// Twenty groups of four pieces under turned parents, one routine per piece
// turning it about z every frame, and the finger's point query once a frame:
// the shape of busy play, written against the engine alone. Reports the time
// per frame and heap allocations per frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "StepFrames.h"
#include "engine/Engine.h"
#include "engine/core/QuatFactor.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"

namespace {

using namespace engine;

struct Turner : Component {
    float degreesPerSecond = 90;
    Routine Turn() {
        for (;;) {
            transform().Rotate({0, 0, degreesPerSecond * engine().time().deltaTime});
            co_await NextFrame();
        }
    }
    void OnEnable() override { StartRoutine(Turn()); }
};

// The finger sweeps along x, back to the left edge past the right one.
Vec2 NextFingerPoint(Vec2 p) {
    return {p.x + 0.05f > 3 ? -3 : p.x + 0.05f, p.y};
}

// Queries the finger's point against the obstacle layer once a frame.
struct Finger : Component {
    Vec2 point{0, 0};
    size_t hits = 0;
    void Update() override {
        point = NextFingerPoint(point);
        hits += engine().physics().OverlapPoint(point, 1 << 8) != nullptr;
    }
};

// Twenty groups of four pieces, circles and boxes in turn, each piece turning at
// its own rate. Returns the colliders in creation order.
std::vector<Collider2D*> BuildTwentyGroups(Engine& e) {
    std::vector<Collider2D*> colliders;
    Random r(11);
    for (int g = 0; g < 20; ++g) {
        GameObject* group = e.scene().CreateGameObject("group");
        group->transform().SetPosition({r.Range(-3, 3), r.Range(-5, 5), 0});
        group->transform().SetEulerAngles({0, 0, r.Range(0, 360)});
        for (int p = 0; p < 4; ++p) {
            GameObject* piece = e.scene().CreateGameObject("piece", &group->transform());
            piece->layer = 8;
            piece->transform().SetLocalPosition({r.Range(-1, 1), r.Range(-1, 1), 0});
            if (p % 2 == 0) {
                auto* circle = piece->AddComponent<CircleCollider2D>();
                circle->radius = 0.3f;
                colliders.push_back(circle);
            } else {
                auto* box = piece->AddComponent<BoxCollider2D>();
                box->size = {0.6f, 0.3f};
                colliders.push_back(box);
            }
            piece->AddComponent<Turner>()->degreesPerSecond = r.Range(-180, 180);
        }
    }
    return colliders;
}

void BM_TwentyGroupsFrame(benchmark::State& state) {
    Engine e;
    BuildTwentyGroups(e);
    auto* finger = e.scene().CreateGameObject("finger")->AddComponent<Finger>();
    for (int i = 0; i < 10; ++i) e.step(1.0f / 60);
    StepFrames(state, e);
    benchmark::DoNotOptimize(finger->hits);
}
BENCHMARK(BM_TwentyGroupsFrame);

// The same frame's work as plain loops over arrays, for scale: what the turns and
// the query cost with no objects, components or routines around them. Same
// arithmetic, so the same answers: checked against the engine before timing.
class PlainTwentyGroups {
  public:
    // Takes the pieces as the engine placed them.
    explicit PlainTwentyGroups(const std::vector<Collider2D*>& colliders) {
        for (Collider2D* c : colliders) {
            const Transform& t = c->transform();
            float degrees = c->gameObject().GetComponent<Turner>()->degreesPerSecond * (1.0f / 60);
            Piece p;
            p.turn = QuatFactor(Quat::Euler({0, 0, degrees}));
            p.local = t.localRotation();
            p.parent = t.parent()->rotation();
            p.origin = t.position().xy();
            p.box = c->kind() == Collider2D::Kind::Box;
            if (p.box) {
                p.half = static_cast<BoxCollider2D*>(c)->size * 0.5f;
            } else {
                float radius = static_cast<CircleCollider2D*>(c)->radius;
                p.half = {radius, radius};
            }
            pieces_.push_back(p);
        }
    }

    void Turn() {
        for (Piece& p : pieces_) p.local = p.turn.ApplyNormalized(p.local);
    }

    // Index of the last-created piece holding the point, or -1.
    int Query(Vec2 point) const {
        constexpr float tol = Collider2D::kBoundaryTolerance;
        for (int i = int(pieces_.size()) - 1; i >= 0; --i) {
            const Piece& p = pieces_[size_t(i)];
            Vec2 d = point - p.origin;
            if (!p.box) {  // the pieces' scale is one: a circle reaches its radius
                float reach = p.half.x + tol;
                if (d.x * d.x + d.y * d.y <= reach * reach) return i;
                continue;
            }
            // Outside the box's circumcircle (with room for rounding): no turn needed.
            float far = p.half.x + p.half.y + 1e-3f;
            if (d.x * d.x + d.y * d.y > far * far) continue;
            Quat q = (p.parent * p.local).Normalized();
            float c = 1 - 2 * (q.x * q.x + q.z * q.z);
            float s = 2 * (q.x * q.y + q.w * q.z);
            float len = std::sqrt(c * c + s * s);
            Vec2 ax{c / len, s / len}, ay{-ax.y, ax.x};
            if (std::fabs(d.x * ax.x + d.y * ax.y) <= p.half.x + tol &&
                std::fabs(d.x * ay.x + d.y * ay.y) <= p.half.y + tol)
                return i;
        }
        return -1;
    }

    Quat LocalRotation(size_t i) const { return pieces_[i].local; }

  private:
    struct Piece {
        QuatFactor turn;
        Quat local, parent;
        Vec2 origin, half;
        bool box;
    };
    std::vector<Piece> pieces_;
};

int IndexOf(const std::vector<Collider2D*>& colliders, const Collider2D* c) {
    auto it = std::find(colliders.begin(), colliders.end(), c);
    return it == colliders.end() ? -1 : int(it - colliders.begin());
}

void BM_TwentyGroupsPlainLoops(benchmark::State& state) {
    Engine e;
    std::vector<Collider2D*> colliders = BuildTwentyGroups(e);
    PlainTwentyGroups plain(colliders);
    Vec2 point{0, 0};
    int boxHits = 0;
    for (int frame = 0; frame < 600; ++frame) {
        e.step(1.0f / 60);
        plain.Turn();
        point = NextFingerPoint(point);
        int engineHit = IndexOf(colliders, e.physics().OverlapPoint(point, 1 << 8));
        boxHits += engineHit >= 0 && colliders[size_t(engineHit)]->kind() == Collider2D::Kind::Box;
        if (plain.Query(point) != engineHit) {
            state.SkipWithError("plain loops and engine disagree on a hit");
            return;
        }
    }
    for (size_t i = 0; i < colliders.size(); ++i) {
        Quat a = colliders[i]->transform().localRotation(), b = plain.LocalRotation(i);
        if (std::memcmp(&a, &b, sizeof a) != 0) {
            state.SkipWithError("plain loops and engine disagree on a turn");
            return;
        }
    }
    if (boxHits == 0) {
        state.SkipWithError("the finger never touched a turned box: the check proves little");
        return;
    }
    for (auto _ : state) {
        plain.Turn();
        point = NextFingerPoint(point);
        benchmark::DoNotOptimize(plain.Query(point));
    }
}
BENCHMARK(BM_TwentyGroupsPlainLoops);

}  // namespace
