/*
 * Switches the play screen's widgets between looks and keeps the last and best scores in the
 * preference store. StartGame and Die are the two ends of a run: the first shows the running
 * score, the second stores the result and leaves a timed routine to bring the menu back.
 * ShowSaveMe and OnResume handle a continue in between. SetScoreText decides m_newBest, which the
 * title and the badge read, so it has to run before them. Widget references are tested before use,
 * so a scene may leave them empty.
 */
#include "screens/UIManager.h"

#include <algorithm>
#include <vector>

#include "components/Reset.h"
#include "components/SingleInstance.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/media/Camera.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/UILayout.h"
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
        .Field("resultPanel", &UIManager::resultPanel)
        .Field("resultTitle", &UIManager::resultTitle)
        .Field("newBestBadge", &UIManager::newBestBadge)
        .Field("firstLaunchHint", &UIManager::firstLaunchHint)
        .Field("resultTitleColor", &UIManager::resultTitleColor)
        .Field("newBestColor", &UIManager::newBestColor)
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
    SetActive(newBestBadge, false);
    ShowRunLook(false);
}

// The result block and the running score are switched together as opposites, so one call can't
// leave both on screen.
void UIManager::ShowRunLook(bool running) {
    SetActive(resultPanel, !running);
    if (scoreInGameText) scoreInGameText->gameObject().SetActive(running);
}

void UIManager::StartGame(bool isResume) {
    engine::Log::Write("StartGame");
    SetActive(Settings, false);
    SetActive(mouth, false);
    if (StartButton) StartButton->gameObject().SetActive(false);
    SetActive(finger2nd, true);
    SetActive(FingerController, true);
    ShowRunLook(true);
    // A resumed run keeps its values: the reset and the opening animation below belong to a new
    // run.
    if (isResume) return;
    if (GameController::Instance) GameController::Instance->ResetValues();
    if (faceAnim) faceAnim->Play("start_game_effect");
}

void UIManager::Die() {
    HideSaveMe();
    SetActive(hurt, true);
    // The splat is moved before it is activated, so it does not appear at the place of an earlier
    // death first.
    if (blood && PlayerControl::Instance)
        blood->transform().SetPosition(PlayerControl::Instance->transform().position());
    SetActive(blood, true);
    // The splat marks the spot; a marker left there would sit on the menu.
    if (PlayerControl::Instance) PlayerControl::Instance->gameObject().SetActive(false);
    // Stores the score only if the state is already OVER, so the caller must change the state
    // before calling Die.
    SetScoreText();
    ShowResultTitle();
    SetActive(FingerController, false);
    StartRoutine(GameOverShow());
}

// Counted from the death: the hurt look lasts 0.8 s, then the menu, the scores and the start
// button return, and the settings entry follows at 1.3 s.
engine::Routine UIManager::GameOverShow() {
    co_await engine::WaitSeconds(0.8f);
    SetActive(hurt, false);
    SetActive(blood, false);
    SetActive(mouth, true);
    if (StartButton) StartButton->gameObject().SetActive(true);
    ShowRunLook(false);
    SetActive(newBestBadge, m_newBest);
    if (faceAnim) faceAnim->Play("game_over_effect");
    co_await engine::WaitSeconds(0.5f);
    SetActive(Settings, true);
    if (faceAnim) faceAnim->Play("face_effect");
}

void UIManager::SetScoreText() {
    engine::PreferenceStore& prefs = engine().prefs();
    GameController* controller = GameController::Instance.Get();
    // In other states the stored scores are only shown, and m_newBest keeps its value from the
    // last run that ended.
    if (controller && controller->GameState() == GAMESTATE::OVER) {
        float score = controller->RoundedDistance();
        prefs.SetFloat(Constants::LAST_SCORE, score);
        // Strictly greater: with 120 stored, a score of 120 is no new best and 121 is. The best is
        // overwritten just below, so a second call in the same OVER state would compare the score
        // with itself and clear the flag.
        m_newBest = score > prefs.GetFloat(Constants::BEST_SCORE, 0);
        if (m_newBest) prefs.SetFloat(Constants::BEST_SCORE, score);
    }
    if (currentScoreText) {
        currentScoreText->text = TextForm(prefs.GetFloat(Constants::LAST_SCORE, 0));
        // Before any run has ended there is no score to show: a hint stands there instead.
        currentScoreText->gameObject().SetActive(prefs.HasKey(Constants::LAST_SCORE));
    }
    // The presence of the key, not its value, tells whether a run has ended, so a last score of 0
    // still counts as a score and hides the hint.
    SetActive(firstLaunchHint, !prefs.HasKey(Constants::LAST_SCORE));
    ShowBestScore();
}

void UIManager::ShowResultTitle() {
    if (!resultTitle) return;
    resultTitle->text = m_newBest ? "New best!" : "Game over";
    resultTitle->color = m_newBest ? newBestColor : resultTitleColor;
}

void UIManager::ShowBestScore() {
    if (bestScoreText)
        bestScoreText->text =
            "Best: " + TextForm(engine().prefs().GetFloat(Constants::BEST_SCORE, 0));
}

// The store and the label are touched in the posted task, not on the calling thread. The task may
// run after this component is gone, hence the Ref tested first. The given score replaces the
// stored one even when it is lower.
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
    ClearAroundHint();
}

void UIManager::ClearAroundHint() {
    // After a paid continue the player presses where the hint ring is: the
    // piece that ended the run (or any other) must not wait there. The groups
    // found under the ring, with a margin, leave; the schedule brings them back.
    GameController* controller = GameController::Instance.Get();
    engine::Camera* camera = engine::Camera::Main(scene());
    engine::UILayout layout;
    if (!controller || !camera || !PlayerControl::Instance || !finger2nd ||
        !engine::UILayout::Of(*finger2nd, layout))
        return;
    const engine::Rect box = layout.PixelBounds();
    // Only colliders on the layers the player's own mask selects are looked for.
    const int mask = PlayerControl::Instance->LayerMask.value;
    constexpr int kSamples = 8;
    constexpr float kMargin = 0.25f;  // of the ring's size, on every side
    std::vector<engine::Collider2D*> hits;
    // Tests a grid of 9 by 9 points. The fractions run from -0.25 through 0.5 at index 4 to 1.25,
    // in steps of 0.1875, so a ring 200 pixels wide is sampled every 37.5 pixels from 50 pixels
    // before its edge to 50 past it. A piece narrower than a step can slip between points.
    for (int i = 0; i <= kSamples; ++i) {
        for (int j = 0; j <= kSamples; ++j) {
            float fx = -kMargin + (1 + 2 * kMargin) * static_cast<float>(i) / kSamples;
            float fy = -kMargin + (1 + 2 * kMargin) * static_cast<float>(j) / kSamples;
            engine::Vec3 world =
                camera->ScreenToWorldPoint({box.x + fx * box.width, box.y + fy * box.height, 0});
            engine().physics().OverlapPointAll(world.xy(), hits, mask);
            for (engine::Collider2D* hit : hits) {
                // The collider may sit on a child, so the search climbs from it until it meets an
                // object listed in m_enemiesArray. A hit with no listed ancestor is left alone.
                for (engine::Transform* t = &hit->transform(); t; t = t->parent()) {
                    engine::GameObject* object = &t->gameObject();
                    auto& groups = controller->m_enemiesArray;
                    if (std::find(groups.begin(), groups.end(), object) == groups.end()) continue;
                    engine::Log::Format("Cleared from the hint: {0}", {object->name});
                    // A group without a Reset component is logged but stays where it is.
                    if (auto* reset = object->GetComponent<Reset>()) reset->ResetToDefault();
                    break;
                }
            }
        }
    }
}
