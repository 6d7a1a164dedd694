#include "engine/physics/Collider2D.h"

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"

namespace engine {

int Collider2D::layer() const {
    return gameObject().layer;
}

void Collider2D::OnEnable() {
    engine().physics().AddCollider(this);
}

void Collider2D::OnDisable() {
    engine().physics().RemoveCollider(this);
}

void Collider2D::OnDestroy() {
    engine().physics().RemoveCollider(this);
}

}  // namespace engine
