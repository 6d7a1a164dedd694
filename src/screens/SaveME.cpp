#include "screens/SaveME.h"

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "run/GameController.h"

void SaveME::Reflect(engine::TypeBuilder<SaveME>& t) {
    t.Field("HeartAnimation", &SaveME::HeartAnimation)
        .Method("OnSaveClick", &SaveME::OnSaveClick)
        .Method("OnSkipClick", &SaveME::OnSkipClick);
}

void SaveME::OnEnable() {
    if (HeartAnimation) HeartAnimation->StartAnimate();
    StartRoutine(StartCounter());
}

void SaveME::OnDisable() {
    _isClicked = false;
    StopAllRoutines();
}

engine::Routine SaveME::StartCounter() {
    co_await engine::WaitSeconds(kCountdownSeconds);
    OnSkipClick();
}

void SaveME::OnSaveClick() {
    if (_isClicked) return;
    _isClicked = true;
    // Inside the editor no advertisement shows, so the panel closes at once.
    if (engine().IsDevelopmentMode()) gameObject().SetActive(false);
    StopAllRoutines();
    if (GameController::Instance) GameController::Instance->OnSaveMeClick();
}

void SaveME::OnSkipClick() {
    if (engine().IsDevelopmentMode()) gameObject().SetActive(false);
    StopAllRoutines();
    if (GameController::Instance) GameController::Instance->OnSkipClick();
}
