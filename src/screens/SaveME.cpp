/*
 * Runs one showing of the continue panel. Enabling the object starts a countdown routine, Update
 * turns its end time into the number on screen, and a button press or the end of the wait stops it
 * and passes the answer to GameController. Disabling the object resets the panel for its next
 * showing.
 */
#include "screens/SaveME.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "run/GameController.h"

void SaveME::Reflect(engine::TypeBuilder<SaveME>& t) {
    t.Field("HeartAnimation", &SaveME::HeartAnimation)
        .Field("CounterText", &SaveME::CounterText)
        .Method("OnSaveClick", &SaveME::OnSaveClick)
        .Method("OnSkipClick", &SaveME::OnSkipClick);
}

void SaveME::OnEnable() {
    if (HeartAnimation) HeartAnimation->StartAnimate();
    StartRoutine(StartCounter());
}

void SaveME::OnDisable() {
    _isClicked = false;
    StopCounting();
    StopAllRoutines();
}

void SaveME::Update() {
    if (!CounterText || !m_counting) return;
    // Whole seconds, rounded up: "5" as the panel opens, "1" in the last second.
    int shown = static_cast<int>(std::ceil(SecondsLeft()));
    // The floor of 1 keeps "0" off the panel in a frame where the time is up but the routine has
    // not resumed yet.
    CounterText->text = std::to_string(std::max(shown, 1));
}

// With the flag down Update leaves the text alone, so it stays blank.
void SaveME::StopCounting() {
    m_counting = false;
    if (CounterText) CounterText->text.clear();
}

float SaveME::SecondsLeft() const {
    if (!m_counting) return 0;
    return std::max(0.0f, static_cast<float>(m_countdownEndsAt - engine().time().time));
}

engine::Routine SaveME::StartCounter() {
    m_counting = true;
    m_countdownEndsAt = engine().time().time + kCountdownSeconds;
    co_await engine::WaitSeconds(kCountdownSeconds);
    OnSkipClick();
}

void SaveME::OnSaveClick() {
    if (_isClicked) return;
    _isClicked = true;
    // Inside the editor no advertisement shows, so the panel closes at once.
    if (engine().IsDevelopmentMode()) gameObject().SetActive(false);
    // Without this the countdown would still run out and decline the continue just asked for.
    StopAllRoutines();
    StopCounting();
    if (GameController::Instance) GameController::Instance->OnSaveMeClick();
}

void SaveME::OnSkipClick() {
    if (engine().IsDevelopmentMode()) gameObject().SetActive(false);
    StopAllRoutines();
    StopCounting();
    if (GameController::Instance) GameController::Instance->OnSkipClick();
}
