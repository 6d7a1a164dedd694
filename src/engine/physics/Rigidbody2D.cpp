/*
 * Adds the body to the engine's Physics2D on enable and takes it out on both disable and destroy.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/Engine.h"
#include "engine/physics/Physics2D.h"

namespace engine {

void Rigidbody2D::OnEnable() {
    engine().physics().AddBody(this);
}

void Rigidbody2D::OnDisable() {
    engine().physics().RemoveBody(this);
}

void Rigidbody2D::OnDestroy() {
    engine().physics().RemoveBody(this);
}

}  // namespace engine
