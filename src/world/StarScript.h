#pragma once
// A star: each time its object becomes active it is thrown upward with a random
// sideways drift and a random orientation, and spins at 180 degrees per second;
// each time it is deactivated it jumps back to its starting place.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routines/Routine.h"

class StarScript : public engine::Component {
    FF_COMPONENT(StarScript)
  public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<StarScript>&) {}

  private:
    // Spins 180 degrees per second counter-clockwise, one step per wait of about a frame.
    engine::Routine Rotate();

    engine::Ref<engine::Rigidbody2D> rg2D;
    engine::Vec3 m_originalPos;  // local position before the first launch
    engine::Transform* _transform = nullptr;
};
