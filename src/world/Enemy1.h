#pragma once
// Motion of an obstacle piece while it is active: turns about its own axis,
// optionally circles a centre object, optionally sticks to another piece as
// its shadow. Keeps no start orientation: a piece shown again turns on from
// where it stopped.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

class Enemy1 : public engine::Component {
    FF_COMPONENT(Enemy1)
  public:
    static constexpr float kBaseDegreesPerSecond = 180;
    static constexpr engine::Vec3 kShadowOffset{0.088f, -0.119f, 0};

    float m_rotateSpeed = 1.2f;              // Rotation speed around its own axis
    float m_direction = -1;                  // -1 clockwise on screen, 1 counter-clockwise
    engine::Ref<engine::GameObject> target;  // centre circled when rotatingAroundAnObject
    engine::Ref<engine::GameObject> entity;  // piece followed when isShadow
    float speedRotateAroundAnObject = 1;     // degrees per second
    bool rotatingAroundAnObject = false;
    bool isShadow = false;

    static void Reflect(engine::TypeBuilder<Enemy1>& t);

    void OnEnable() override { StartRoutine(Move()); }
    void OnDisable() override { StopAllRoutines(); }

    // One motion step, then the next after a frame's time.
    engine::Routine Move();
};
