#include "screens/UIManager.h"

#include "components/SingleInstance.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "input/PlayerControl.h"
#include "run/Constants.h"
#include "run/GameController.h"
#include "run/TextForm.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void UIManager::Reflect(engine::TypeBuilder<UIManager>& t) {
    t.Field("faceAnim", &UIManager::faceAnim)
        .Field("mouth", &UIManager::mouth)
        .Field("hurt", &UIManager::hurt)
        .Field("blood", &UIManager::blood)
        .Field("finger2nd", &UIManager::finger2nd)
        .Field("scoreInGameText", &UIManager::scoreInGameText)
        .Field("currentScoreText", &UIManager::currentScoreText)
        .Field("bestScoreText", &UIManager::bestScoreText)
        .Field("SaveMe", &UIManager::SaveMe)
        .Field("StartButton", &UIManager::StartButton)
        .Field("FingerController", &UIManager::FingerController)
        .Field("Settings", &UIManager::Settings)
        .Method("StartGame", &UIManager::StartGame)
        .Method("UpdateBestScore", &UIManager::UpdateBestScore)
        .Method("ShowSaveMe", &UIManager::ShowSaveMe)
        .Method("HideSaveMe", &UIManager::HideSaveMe)
        .Method("OnResume", &UIManager::OnResume);
}

void UIManager::Awake() {
    ClaimInstance(Instance, *this);
}

void UIManager::Start() {
    HideSaveMe();
    SetScoreText();
}

void UIManager::StartGame(bool isResume) {
    engine::Log::Write("StartGame");
    SetActive(Settings, false);
    SetActive(mouth, false);
    if (StartButton) StartButton->gameObject().SetActive(false);
    SetActive(finger2nd, true);
    SetActive(FingerController, true);
    if (isResume) return;
    if (GameController::Instance) GameController::Instance->ResetValues();
    if (faceAnim) faceAnim->Play("start_game_effect");
}

void UIManager::Die() {
    HideSaveMe();
    SetActive(hurt, true);
    if (blood && PlayerControl::Instance)
        blood->transform().SetPosition(PlayerControl::Instance->transform().position());
    SetActive(blood, true);
    SetScoreText();
    SetActive(FingerController, false);
    StartRoutine(GameOverShow());
}

engine::Routine UIManager::GameOverShow() {
    co_await engine::WaitSeconds(0.8f);
    SetActive(hurt, false);
    SetActive(blood, false);
    SetActive(mouth, true);
    if (StartButton) StartButton->gameObject().SetActive(true);
    if (faceAnim) faceAnim->Play("game_over_effect");
    co_await engine::WaitSeconds(0.5f);
    SetActive(Settings, true);
    if (faceAnim) faceAnim->Play("face_effect");
}

void UIManager::SetScoreText() {
    engine::PreferenceStore& prefs = engine().prefs();
    GameController* controller = GameController::Instance.Get();
    if (controller && controller->GameState() == GAMESTATE::OVER) {
        float score = controller->RoundedDistance();
        prefs.SetFloat(Constants::LAST_SCORE, score);
        if (score > prefs.GetFloat(Constants::BEST_SCORE, 0))
            prefs.SetFloat(Constants::BEST_SCORE, score);
    }
    if (currentScoreText)
        currentScoreText->text = TextForm(prefs.GetFloat(Constants::LAST_SCORE, 0));
    ShowBestScore();
}

void UIManager::ShowBestScore() {
    if (bestScoreText)
        bestScoreText->text =
            "Best: " + TextForm(engine().prefs().GetFloat(Constants::BEST_SCORE, 0));
}

void UIManager::UpdateBestScore(int score) {
    engine::Ref<UIManager> self = this;
    engine().mainThread().Post([self, score] {
        if (!self) return;
        self->engine().prefs().SetFloat(Constants::BEST_SCORE, static_cast<float>(score));
        self->ShowBestScore();
    });
}

void UIManager::ShowSaveMe() {
    SetActive(SaveMe, true);
    SetActive(FingerController, false);
}

void UIManager::HideSaveMe() {
    SetActive(SaveMe, false);
}

void UIManager::OnResume() {
    HideSaveMe();
    SetActive(finger2nd, true);
    SetActive(FingerController, true);
}
