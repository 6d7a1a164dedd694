#pragma once
// The vibration button: loads the stored switch when created, flips and
// stores it on click, and shows it. A front end whose device cannot vibrate
// hides it (HideAll), since it would switch nothing.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Image.h"

class VibrateButtonBehaviour : public engine::Component {
    FF_COMPONENT(VibrateButtonBehaviour)
  public:
    static constexpr const char* kKey = "IsVibrationOn";

    engine::Ref<engine::Image> SpriteRenderer;  // required
    engine::SpriteRef VibrationOnSprite;
    engine::SpriteRef VibrationOffSprite;

    // Flips the vibration switch and stores it as 1 (on) or 0 (off).
    void OnClick();

    void Awake() override;

    // Hides every vibration button of the scene, those under folded panels too.
    static void HideAll(engine::Scene& scene);

    static void Reflect(engine::TypeBuilder<VibrateButtonBehaviour>& t);

  private:
    void SetSprite();
};
