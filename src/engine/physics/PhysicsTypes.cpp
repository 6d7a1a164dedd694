/*
 * Adds the four physics component types to the one shared TypeRegistry, in which the scene builder
 * looks up component types by name.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/Reflection.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void RegisterPhysicsTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    r.Register<CircleCollider2D>();
    r.Register<BoxCollider2D>();
    r.Register<PolygonCollider2D>();
    r.Register<Rigidbody2D>();
}

}  // namespace engine
