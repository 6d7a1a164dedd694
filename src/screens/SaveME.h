#pragma once
// The continue panel: a button to pay the continue with a rewarded video, a
// button to give up, a heart animation, and a 5-second countdown that gives up
// on the player's behalf, shown as whole seconds left.

#include "components/AnimationCurveBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"

class SaveME : public engine::Component {
    FF_COMPONENT(SaveME)
  public:
    static constexpr float kCountdownSeconds = 5;

    engine::Ref<AnimationCurveBehaviour> HeartAnimation;  // scene-configured; may be empty
    engine::Ref<engine::Text> CounterText;  // scene-configured; may be empty: the seconds left
    bool _isClicked = false;

    static void Reflect(engine::TypeBuilder<SaveME>& t);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Seconds the countdown has left (0 once it stopped).
    float SecondsLeft() const;

    // The continue button: asks for a continue paid by a rewarded video (once per showing).
    void OnSaveClick();
    // The give-up button, and the countdown when it runs out.
    void OnSkipClick();
    // Gives up after the countdown.
    engine::Routine StartCounter();

  private:
    void StopCounting();

    double m_countdownEndsAt = 0;  // scaled game time
    bool m_counting = false;
};
