#pragma once
// The play screen: switches its widgets between the looks of a run (waiting,
// playing, continue offered, dying, game over), stores and shows the last and
// best scores, and runs the game-over sequence.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/media/AnimationClip.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class UIManager : public engine::Component {
    FF_COMPONENT(UIManager)
  public:
    static inline engine::Ref<UIManager> Instance;

    // Scene-configured.
    engine::Ref<engine::Animation>
        faceAnim;  // clips "start_game_effect", "game_over_effect", "face_effect"
    engine::Ref<engine::GameObject> mouth;
    engine::Ref<engine::GameObject> hurt;
    engine::Ref<engine::GameObject> blood;
    engine::Ref<engine::GameObject> finger2nd;  // the finger hint
    engine::Ref<engine::Text> scoreInGameText;  // written by GameController
    engine::Ref<engine::Text> currentScoreText;
    engine::Ref<engine::Text> bestScoreText;
    engine::Ref<engine::GameObject> SaveMe;  // the continue panel (SaveME)
    engine::Ref<engine::Button> StartButton;
    engine::Ref<engine::GameObject> FingerController;  // the input area
    engine::Ref<engine::GameObject> Settings;          // the settings entry

    static void Reflect(engine::TypeBuilder<UIManager>& t);

    void Awake() override;
    void Start() override;

    // Play-screen look; a new run (isResume false) also resets the run.
    void StartGame(bool isResume);
    // Death look, stores the score, starts the game-over sequence.
    void Die();
    // The game-over sequence.
    engine::Routine GameOverShow();
    // Stores the score when the run is over; shows the last and best scores.
    void SetScoreText();
    // Replaces the stored best score; may be called from any thread.
    void UpdateBestScore(int score);
    // Shows the continue panel and stops finger input.
    void ShowSaveMe();
    // Hides the continue panel.
    void HideSaveMe();
    // After a paid continue: panel hidden, finger hint and finger input shown.
    void OnResume();

  private:
    void ShowBestScore();
};
