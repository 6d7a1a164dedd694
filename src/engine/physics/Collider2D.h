#pragma once
// Base of the 2D colliders. A collider lies in the plane of its scene object:
// its shape is given in local units, moved by `offset`, then scaled by the
// object's lossy scale, turned by its world rotation about z and placed at its
// world position. The placement is read at query time. The collider's layer is
// its object's `layer` (0..31). Enabled colliders on active objects register
// with Physics2D; the base itself has no shape and is not a scene type.
//
// Each shape also gives its reach: a circle about the object's world position
// that holds every point the exact test accepts. The reach needs only the
// cached world position and scale, so point queries skip most shapes without
// reading their rotation. The engine's circles and boxes tell their kind, so a
// query works out their reach without a virtual call.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {

class Collider2D : public Component {
    FF_COMPONENT(Collider2D)
  public:
    enum class Kind : uint8_t { Circle, Box, Other };

    Vec2 offset;
    // A trigger is skipped by point queries when Physics2D::queriesHitTriggers is off.
    bool isTrigger = false;

    // Whether the world point lies inside the shape; the boundary counts as inside.
    virtual bool OverlapPoint(Vec2 point) const = 0;
    // The smallest axis-aligned world rectangle holding the shape (read now, like
    // OverlapPoint): lets tools test only the points that can be inside.
    virtual Rect WorldBounds() const = 0;
    // Layer of the collider's scene object.
    int layer() const { return gameObject().layer; }
    // Distance from the object's world position beyond which no point passes
    // OverlapPoint under this lossy scale (tolerance included); infinity when
    // the shape gives no useful bound.
    virtual float Reach(Vec2 scale) const = 0;
    // Circle and Box: their Reach is final, so a query may call it directly.
    Kind kind() const { return kind_; }

    // Register with and leave Physics2D; a subclass that overrides them calls these.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Registers the fields every collider shares; shapes call it from their Reflect.
    template <class C>
    static void Reflect(TypeBuilder<C>& t) {
        t.template Field<Vec2>("offset", &C::offset)
            .template Field<bool>("isTrigger", &C::isTrigger);
    }

    // How far outside the exact boundary, in world units, a point still counts
    // as on it: rotated and scaled placements round their corners and edges.
    static constexpr float kBoundaryTolerance = 1e-5f;

  protected:
    explicit Collider2D(Kind kind = Kind::Other) : kind_(kind) {}
    // The bounds of world points, widened past the boundary tolerance.
    static Rect BoundsOf(const Vec2* points, size_t count);

  private:
    Kind kind_;
};

}  // namespace engine
