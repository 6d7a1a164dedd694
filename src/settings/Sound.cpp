#include "settings/Sound.h"

#include "run/GameController.h"
#include "run/GeneralSettings.h"

void Sound::OnClick() {
    if (GameController::Instance) GameController::Instance->OnSoundClick();
    SetSprite();
}

void Sound::OnSFXClick() {
    if (GameController::Instance) GameController::Instance->OnSFXClick();
    SetSprite();
}

void Sound::Start() {
    SetSprite();
}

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
