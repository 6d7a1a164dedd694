/*
 * Runs the entries' curve animations forward or back, with _isOpen deciding which way a click
 * goes. Open and Close set the flag as soon as the animations are started, without waiting for
 * them to finish. Disabling goes through Reset instead, which clears the flag without playing
 * anything back.
 */
#include "settings/Settings.h"

#include "engine/core/GameObject.h"

void Settings::OnClick() {
    if (_isOpen)
        Close();
    else
        Open();
}

void Settings::Open() {
    if (_isOpen) return;
    for (const SettingsItem& item : Items)
        if (item.AnimationCurveBehaviour) item.AnimationCurveBehaviour->StartAnimate();
    _isOpen = true;
}

void Settings::Close() {
    if (!_isOpen) return;
    for (const SettingsItem& item : Items)
        if (item.AnimationCurveBehaviour) item.AnimationCurveBehaviour->Revert();
    _isOpen = false;
}

void Settings::OnEnable() {
    // OnDisable has already cleared the flag, so this acts only if the menu was opened while
    // disabled.
    if (_isOpen) Close();
}

void Settings::OnDisable() {
    Reset();
}

void Settings::Reset() {
    _isOpen = false;
    for (size_t i = 1; i < Items.size(); ++i)
        if (Items[i].IsHiden && Items[i].AnimationCurveBehaviour)
            Items[i].AnimationCurveBehaviour->transform().SetLocalScale({0, 0, 0});
}

// Both arguments are taken by value, so they stay valid across the wait.
engine::Routine Settings::EnableAnimator(bool isEnable, float time) {
    co_await engine::WaitSeconds(time);
    for (const SettingsItem& item : Items) {
        if (!item.Animator) continue;
        item.Animator->SetEnabled(isEnable);
        if (isEnable)
            item.Animator->Play();
        else
            item.Animator->Stop();
    }
}

void Settings::Reflect(engine::TypeBuilder<Settings>& t) {
    t.Field("Items", &Settings::Items)
        .Method("OnClick", &Settings::OnClick)
        .Method("Open", &Settings::Open)
        .Method("Close", &Settings::Close);
}
