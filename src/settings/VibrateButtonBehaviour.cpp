/*
 * Keeps GeneralSettings::IsVibrationOn, the stored preference and the button's picture in step:
 * loading or flipping the shared switch ends in SetSprite, which reads that switch.
 */
#include "settings/VibrateButtonBehaviour.h"

#include "engine/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "run/GeneralSettings.h"

void VibrateButtonBehaviour::Awake() {
    // An absent key reads as 1, so a first launch starts with vibration on; a stored value other
    // than 0 also counts as on.
    GeneralSettings::IsVibrationOn = engine().prefs().GetInt(kKey, 1) != 0;
    SetSprite();
}

void VibrateButtonBehaviour::OnClick() {
    GeneralSettings::IsVibrationOn = !GeneralSettings::IsVibrationOn;
    engine().prefs().SetInt(kKey, GeneralSettings::IsVibrationOn ? 1 : 0);
    SetSprite();
}

void VibrateButtonBehaviour::HideAll(engine::Scene& scene) {
    // Destroyed objects can still be listed here, so they are skipped before their components are
    // asked for.
    for (const auto& object : scene.Objects())
        if (!object->IsDestroyed() && object->GetComponent<VibrateButtonBehaviour>())
            object->SetActive(false);
}

void VibrateButtonBehaviour::SetSprite() {
    // Required by the scene; a scene without it still flips and stores the switch.
    if (SpriteRenderer)
        SpriteRenderer->sprite =
            GeneralSettings::IsVibrationOn ? VibrationOnSprite : VibrationOffSprite;
}

void VibrateButtonBehaviour::Reflect(engine::TypeBuilder<VibrateButtonBehaviour>& t) {
    t.Field("SpriteRenderer", &VibrateButtonBehaviour::SpriteRenderer)
        .Field("VibrationOnSprite", &VibrateButtonBehaviour::VibrationOnSprite)
        .Field("VibrationOffSprite", &VibrateButtonBehaviour::VibrationOffSprite)
        .Method("OnClick", &VibrateButtonBehaviour::OnClick);
}
