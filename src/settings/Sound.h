#pragma once
// The music or the sound-effects button: forwards its click to the run
// controller, which flips the switch, then shows the switch it is set to show.
// Both switches are remembered across launches, like the vibration switch:
// players expect every switch to stay as they left it.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Sound : public engine::Component {
    FF_COMPONENT(Sound)
  public:
    // Preference keys: integers, 1 on and 0 off; absent reads as on.
    static constexpr const char* kMusicKey = "IsSoundOn";
    static constexpr const char* kEffectsKey = "IsSFXOn";

    engine::Ref<engine::Image> SpriteRenderer;  // optional
    engine::SpriteRef SoundOnSprite;
    engine::SpriteRef SoundOffSprite;
    engine::Ref<engine::Text> Text;  // optional
    std::string SoundOnText;
    std::string SoundOffText;
    // False: shows the music switch; true: shows the effects switch.
    bool IsSFX = false;

    // Music button: flips the music switch through the run controller.
    void OnClick();
    // Effects button: flips the effects switch through the run controller.
    void OnSFXClick();

    // Loads the stored switch it shows, then shows it.
    void Start() override;

    static void Reflect(engine::TypeBuilder<Sound>& t);

  private:
    void SetSprite();
    void Store(const char* key, bool on);
};
