#pragma once
// 2D physics: point queries over the registered colliders and the integration
// of rigid bodies. Colliders and bodies register themselves while enabled on
// an active object; both lists stay in creation order.
//
// Point queries read each collider's placement from its transform when asked,
// so a move made earlier in the same frame is seen at once. When several
// colliders hold the point, the one created last (highest CreationOrder, drawn
// on top by the scene's order) wins.

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Engine;
class Collider2D;
class Rigidbody2D;

class Physics2D {
  public:
    static constexpr float kFixedTimeStep = 1.0f / 120.0f;
    // A longer frame runs this many sub-steps and drops the rest of its time:
    // the world slows down for a moment instead of stalling the frame.
    static constexpr int kMaxSubSteps = 8;

    explicit Physics2D(Engine& engine);
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    Vec2 gravity{0, -9.81f};
    // Whether point queries see colliders marked isTrigger.
    bool queriesHitTriggers = true;

    // The collider holding point (boundary included) on a layer of layerMask,
    // the most recently created one when several do; nullptr when none.
    Collider2D* OverlapPoint(Vec2 point, int layerMask = ~0) const;
    // Every such collider, most recently created first (no allocation once
    // results has the capacity); returns the count.
    size_t OverlapPointAll(Vec2 point, std::vector<Collider2D*>& results, int layerMask = ~0) const;
    std::vector<Collider2D*> OverlapPointAll(Vec2 point, int layerMask = ~0) const;

    // Integrates bodies over dt in fixed sub-steps; the remainder carries over.
    void Step(float dt);

    // Registered colliders and bodies, in creation order.
    const std::vector<Collider2D*>& colliders() const { return colliders_; }
    const std::vector<Rigidbody2D*>& bodies() const { return bodies_; }

  private:
    friend class Collider2D;
    friend class Rigidbody2D;
    void AddCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c);
    void AddBody(Rigidbody2D* b);
    void RemoveBody(Rigidbody2D* b);

    bool Accepts(const Collider2D& c, Vec2 point, int layerMask) const;
    void SubStep(Rigidbody2D& body, float h) const;

    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    float accumulator_ = 0;
};

}  // namespace engine
