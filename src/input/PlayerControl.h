#pragma once
// The finger marker: follows the finger with its particle trail, tests the
// point under the finger against obstacles, begins and resumes the run, and
// carries the death path.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/PointerEventData.h"

class PlayerControl : public engine::Component {
    FF_COMPONENT(PlayerControl)
  public:
    static inline engine::Ref<PlayerControl> Instance;

    // Scene-configured.
    engine::Ref<engine::ParticleSystem> m_fingerEffect;  // the finger trail
    engine::LayerMask LayerMask;                         // layers the finger is tested on

    engine::Vec3 m_fingerPosition;  // last world position of the finger (z = 0)
    bool m_fingerOnScreen = false;
    engine::PointerEventData Pointer;  // created by FingerController before its first frame
    int _deathCount = 0;               // counted deaths since it last wrapped
    int _deathCountToAds = 3;          // the count at which _deathCount wraps

    static void Reflect(engine::TypeBuilder<PlayerControl>& t);

    bool FingerOnScreen() const { return m_fingerOnScreen; }
    void SetFingerOnScreen(bool on) { m_fingerOnScreen = on; }

    void Awake() override;

    // A run begins (state was START).
    void GameBegin();
    // Play goes on after a continue (state was SaveMe).
    void Resume();
    // Moves the marker to the finger and keeps the trail playing.
    void FingerMove();
    // Dies when the collider under the finger is tagged "Enemy".
    void CheckCollision();
    // The run ends, or the continue offer opens when isCount and a threshold was passed.
    void Die(bool isCount);
    // The finger left without the player lifting it (system cancel, app pause):
    // the run waits for the press that resumes it, as after a paid continue.
    void Interrupt();

  private:
    engine::Vec3 PointerWorldPoint() const;
    void PlaceAtPointer();
};
