/*
 * Answers point queries and moves rigid bodies. A query walks the colliders from newest to oldest
 * and passes each through Accepts, which runs the cheap filters and the MayHold circle before the
 * exact shape test. Step turns frame time into fixed sub-steps and applies SubStep to each body in
 * creation order. The two halves share no state: queries read transforms, which SubStep writes.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// Inserts keeping creation order; a component re-enabled later goes back to its place.
template <class T>
void InsertByOrder(std::vector<T*>& list, T* item) {
    // Adding an item twice keeps a single entry, so a query cannot report it twice and a body is
    // not stepped twice.
    if (std::find(list.begin(), list.end(), item) != list.end()) return;
    auto at = std::upper_bound(list.begin(), list.end(), item, [](const T* a, const T* b) {
        return a->CreationOrder() < b->CreationOrder();
    });
    list.insert(at, item);
}

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// The casts are unchecked, so a collider's kind must match its real class.
float ReachOf(const Collider2D& c, Vec2 scale) {
    switch (c.kind()) {
        case Collider2D::Kind::Circle:
            return static_cast<const CircleCollider2D&>(c).Reach(scale);
        case Collider2D::Kind::Box:
            return static_cast<const BoxCollider2D&>(c).Reach(scale);
        default:
            return c.Reach(scale);
    }
}

// False only for points surely outside the shape: the cheap test before the exact one.
bool MayHold(const Collider2D& c, Vec2 point) {
    const Transform& t = c.transform();
    Vec3 s = t.lossyScale();
    Vec3 o = t.position();
    float reach = ReachOf(c, {s.x, s.y});
    // Rounding in the exact test grows with the size of the numbers it works on;
    // an infinite or undefined number anywhere leaves the answer to the exact test.
    float magnitude = std::fabs(o.x) + std::fabs(o.y) + std::fabs(point.x) + std::fabs(point.y);
    // With a reach of 1 and a magnitude of 100, r is 1 + 0.0001 + 0.00101 = 1.00111.
    float r = reach + 1e-4f + 1e-5f * (magnitude + reach);
    float dx = point.x - o.x, dy = point.y - o.y;
    // Written as a negated "greater than" because a comparison with NaN is false, which makes the
    // result true and passes the point on to the exact test.
    return !(dx * dx + dy * dy > r * r);
}

}  // namespace

Physics2D::Physics2D(Engine&) {}

void Physics2D::AddCollider(Collider2D* c) {
    InsertByOrder(colliders_, c);
}
void Physics2D::RemoveCollider(Collider2D* c) {
    Erase(colliders_, c);
}
void Physics2D::AddBody(Rigidbody2D* b) {
    InsertByOrder(bodies_, b);
}
void Physics2D::RemoveBody(Rigidbody2D* b) {
    Erase(bodies_, b);
}

bool Physics2D::Accepts(const Collider2D& c, Vec2 point, int layerMask) const {
    if (!c.isActiveAndEnabled() || c.IsDestroyed()) return false;
    if (c.isTrigger && !queriesHitTriggers) return false;
    if (!LayerMask{layerMask}.Contains(c.layer())) return false;
    return MayHold(c, point) && c.OverlapPoint(point);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) const {
    // The list is in creation order, so the first hit from the back is the newest and the search
    // can stop there.
    for (auto it = colliders_.rbegin(); it != colliders_.rend(); ++it)
        if (Accepts(**it, point, layerMask)) return *it;
    return nullptr;
}

size_t Physics2D::OverlapPointAll(Vec2 point, std::vector<Collider2D*>& results,
                                  int layerMask) const {
    results.clear();
    for (auto it = colliders_.rbegin(); it != colliders_.rend(); ++it)
        if (Accepts(**it, point, layerMask)) results.push_back(*it);
    return results.size();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, int layerMask) const {
    std::vector<Collider2D*> results;
    OverlapPointAll(point, results, layerMask);
    return results;
}

void Physics2D::Step(float dt) {
    // Zero, negative and NaN frame times add nothing.
    if (dt > 0) accumulator_ += dt;
    int steps = 0;
    while (accumulator_ >= kFixedTimeStep && steps < kMaxSubSteps) {
        accumulator_ -= kFixedTimeStep;
        ++steps;
        for (Rigidbody2D* body : bodies_) SubStep(*body, kFixedTimeStep);
    }
    // True only when the sub-step limit ended the loop. A dt of 0.1 s is about 12 steps: 8 run and
    // the remaining 4 are dropped. A remainder shorter than one step is kept for the next call.
    if (accumulator_ >= kFixedTimeStep) accumulator_ = 0;
}

void Physics2D::SubStep(Rigidbody2D& body, float h) const {
    if (!body.simulated || body.bodyType == RigidbodyType2D::Static) return;
    if (!body.isActiveAndEnabled() || body.IsDestroyed()) return;
    if (body.bodyType == RigidbodyType2D::Dynamic) {
        // Velocity is updated before the position, so this sub-step already moves at the new
        // speed. With gravity -9.81, a scale of 1 and h = 1/120, y velocity changes by about
        // -0.082. Bodies that are neither Static nor Dynamic skip gravity and drag but still move.
        Vec2 g = gravity * (body.gravityScale * h);
        body.velocity = body.velocity + g;
        // Dividing by 1 + h * drag shrinks the velocity without ever reversing it, however large
        // the drag: h * drag = 1 halves it.
        if (body.drag > 0) body.velocity = body.velocity * (1.0f / (1.0f + h * body.drag));
    }
    Transform& t = body.transform();
    if (body.velocity.x != 0 || body.velocity.y != 0) {
        Vec3 move{body.velocity.x * h, body.velocity.y * h, 0};
        // Move the local position by the world step mapped into the parent's
        // space: no round trip through the absolute world position.
        if (Transform* parent = t.parent())
            move = parent->worldToLocalMatrix().MultiplyVector(move);
        t.SetLocalPosition(t.localPosition() + move);
    }
    // Skipped at zero so that a body that is not spinning gets no rotation write.
    if (body.angularVelocity != 0)
        t.SetRotation(Quat::AngleAxis(body.angularVelocity * h, {0, 0, 1}) * t.rotation());
}

}  // namespace engine
