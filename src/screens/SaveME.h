#pragma once
// The continue panel: a button to pay the continue with a rewarded video, a
// button to give up, a heart animation, and a 5-second countdown that gives up
// on the player's behalf.

#include "components/AnimationCurveBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

class SaveME : public engine::Component {
    FF_COMPONENT(SaveME)
  public:
    static constexpr float kCountdownSeconds = 5;

    engine::Ref<AnimationCurveBehaviour> HeartAnimation;  // scene-configured; may be empty
    bool _isClicked = false;

    static void Reflect(engine::TypeBuilder<SaveME>& t);

    void OnEnable() override;
    void OnDisable() override;

    // The continue button: asks for a continue paid by a rewarded video (once per showing).
    void OnSaveClick();
    // The give-up button, and the countdown when it runs out.
    void OnSkipClick();
    // Gives up after the countdown.
    engine::Routine StartCounter();
};
