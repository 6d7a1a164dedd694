#pragma once
// The play screen: switches its widgets between the looks of a run (waiting,
// playing, continue offered, dying, game over), stores and shows the last and
// best scores, and runs the game-over sequence.
//
// The result block (heading, labels, last and best scores) is shown on the
// start and game-over screens and the running score only during a run; the
// finger marker is hidden from a death until the next run begins.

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
    // Optional looks around the scores.
    engine::Ref<engine::GameObject> resultPanel;      // heading, labels and scores
    engine::Ref<engine::Text> resultTitle;            // "Game over", or "New best!"
    engine::Ref<engine::GameObject> newBestBadge;     // the highlight of a beaten best
    engine::Ref<engine::GameObject> firstLaunchHint;  // where the score goes, before any run
    engine::Color resultTitleColor = engine::Color::White();
    engine::Color newBestColor{1.0f, 0.86f, 0.3f, 1};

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

    // Whether the run that ended last beat the stored best.
    bool IsNewBest() const { return m_newBest; }

  private:
    void ShowBestScore();
    void ShowResultTitle();
    void ShowRunLook(bool running);
    // Sends the groups under the finger hint back to their start placement.
    void ClearAroundHint();

    bool m_newBest = false;
};
