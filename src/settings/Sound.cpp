/*
 * Drives a button that shows either the music or the effects switch, as IsSFX selects. The
 * GeneralSettings flags hold the live state. Start fills the shown flag from the store, while a
 * click lets the controller act first, then stores the flag and redraws.
 */
#include "settings/Sound.h"

#include "engine/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "run/GameController.h"
#include "run/GeneralSettings.h"

void Sound::OnClick() {
    if (GameController::Instance) GameController::Instance->OnSoundClick();
    // Must follow the controller call, so that the flag is stored as the click left it. Without a
    // controller the current value is simply stored again.
    Store(kMusicKey, GeneralSettings::IsSoundOn);
    SetSprite();
}

void Sound::OnSFXClick() {
    if (GameController::Instance) GameController::Instance->OnSFXClick();
    Store(kEffectsKey, GeneralSettings::IsSFXOn);
    SetSprite();
}

void Sound::Start() {
    // The switch this button shows comes back as the player left it (absent: on).
    bool& shown = IsSFX ? GeneralSettings::IsSFXOn : GeneralSettings::IsSoundOn;
    // Writes through the reference into the shared flag. A stored 0 means off, any other number
    // on.
    shown = engine().prefs().GetInt(IsSFX ? kEffectsKey : kMusicKey, 1) != 0;
    SetSprite();
}

void Sound::Store(const char* key, bool on) {
    engine().prefs().SetInt(key, on ? 1 : 0);
}

// Chooses the flag by IsSFX, not by which click method ran.
void Sound::SetSprite() {
    bool on = IsSFX ? GeneralSettings::IsSFXOn : GeneralSettings::IsSoundOn;
    if (SpriteRenderer) SpriteRenderer->sprite = on ? SoundOnSprite : SoundOffSprite;
    if (Text) Text->text = on ? SoundOnText : SoundOffText;
}

void Sound::Reflect(engine::TypeBuilder<Sound>& t) {
    t.Field("SpriteRenderer", &Sound::SpriteRenderer)
        .Field("SoundOnSprite", &Sound::SoundOnSprite)
        .Field("SoundOffSprite", &Sound::SoundOffSprite)
        .Field("Text", &Sound::Text)
        .Field("SoundOnText", &Sound::SoundOnText)
        .Field("SoundOffText", &Sound::SoundOffText)
        .Field("IsSFX", &Sound::IsSFX)
        .Method("OnClick", &Sound::OnClick)
        .Method("OnSFXClick", &Sound::OnSFXClick);
}
