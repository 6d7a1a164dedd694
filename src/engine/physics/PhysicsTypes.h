#pragma once
// Scene types of the physics: colliders and rigid bodies.

namespace engine {

// Registers CircleCollider2D, BoxCollider2D, PolygonCollider2D and Rigidbody2D
// in the TypeRegistry (repeat calls do nothing).
void RegisterPhysicsTypes();

}  // namespace engine
