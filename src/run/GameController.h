#pragma once
// The run controller: run state, distance (the score), scroll speed, the twenty
// obstacle-group slots with their spawn schedule and four difficulty levels,
// the continue rule, and the background music and death sound.
//
// Slot k (0..9) holds the first active group tagged "Group<k+1>", slot k+10
// the second one.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/media/AnimationClip.h"
#include "engine/media/AudioSource.h"
#include "run/GameState.h"

namespace engine {
class Scene;
}

class GameController : public engine::Component {
    FF_COMPONENT(GameController)
  public:
    static constexpr int kSlotCount = 20;
    static constexpr int kRespawnEntries = 11;
    // The largest distance gain a scene may set: far above any playable one, and
    // far below one that could run the distance to infinity.
    static constexpr float kMaxScaleDistance = 10000;

    static inline engine::Ref<GameController> Instance;

    // Scene-configured.
    std::vector<engine::Ref<engine::GameObject>> m_enemiesArray;  // refilled at start-up
    float m_scaleDistance = 10;                     // Increase scores received when move
    engine::Ref<engine::GameObject> effect;         // the milestone effect
    engine::Ref<engine::GameObject> speedUpEffect;  // the speed-up cue ("Faster!"); optional
    engine::Ref<engine::AudioSource> soundPlay;
    engine::Ref<engine::AudioSource> soundDie;
    std::vector<int> SaveMeIntervals;  // continue thresholds, in distance units

    // Run state; public so the screens, tools and tests can read it.
    engine::Ref<engine::GameObject> m_lastBornEnemy;
    std::vector<engine::Ref<engine::Animation>> m_enemiesAnim;  // descending slot order
    std::vector<float> m_timeRespawn;                           // seconds, from a level table
    float m_movedDistance = 0;
    bool m_wait = false;  // a delayed spawn is pending
    bool m_firstRandomEnemy = false;
    float SpeedRunDown = 0;  // world scroll speed, units per second
    bool gameJustStarted = false;
    bool _isSaveMe = false;
    int _currentSaveMeIndex = 0;
    int m_level = 1;      // difficulty level applied last (1..4)
    int m_milestone = 0;  // hundreds of distance whose milestone has been shown

    static void Reflect(engine::TypeBuilder<GameController>& t);

    // Problems that keep the scene from running a game (fewer than two active
    // groups for a tag, a group without Reset or RunDown). Call it after loading
    // the scene, before the first frame; empty when the scene is fine.
    static std::vector<std::string> ValidateScene(engine::Scene& scene);

    GAMESTATE GameState() const { return m_gameState; }
    // The one way the run state changes: a change the transition table does not
    // allow is refused with a log line and false, and the caller stops there.
    bool ChangeState(GAMESTATE to);
    // The continue panel is open: a press neither begins nor resumes a run.
    bool IsSaveMeScreenOpen() const { return m_gameState == GAMESTATE::SaveMeOpen; }

    std::vector<engine::Ref<engine::GameObject>>& EnemiesArray() { return m_enemiesArray; }
    float MovedDistance() const { return m_movedDistance; }
    void SetMovedDistance(float distance) { m_movedDistance = distance; }
    // False when start-up refused the scene: no run may begin.
    bool IsSceneRunnable() const { return m_sceneRunnable; }
    // The score: the distance rounded to the nearest whole number, halves to even.
    float RoundedDistance() const;

    void Awake() override;
    void Start() override { Init(); }

    // Start-up: frame rate, slots, respawn table, run reset.
    void Init();
    // Fills the twenty slots from the scene's active groups and collects their animations.
    void SetEnemiesArray();
    // Resets the run to START.
    void ResetValues();
    // Stops the controller's routines and returns every group to its start placement.
    void ResetEnemies();
    // Advances the distance by one frame, shows the score, milestones and level switches.
    void CalculateScore();
    // Hides the milestone effect after time seconds.
    engine::Routine TurnOffEffect(float time);
    // Hides the speed-up cue after time seconds.
    engine::Routine TurnOffSpeedUp(float time);

    // Places the first three groups, or draws and schedules the next one.
    void SpawnEnemy();
    // Schedules the first random spawn of a run.
    void SetFirstTimeToSpawn(int index);
    // Schedules a spawn with the level's delay for the picked and last-born groups.
    void SetTimeToSpawn(int index);
    // Activates the group in slot index after time seconds, if the run is in PLAY.
    engine::Routine WaitBeforeSpawn(int index, float time);
    // Level tables 1 to 4: respawn delays, scroll speed, animation speed.
    void SetTimeRespawnLvl1() { ApplyLevel(1); }
    void SetTimeRespawnLvl2() { ApplyLevel(2); }
    void SetTimeRespawnLvl3() { ApplyLevel(3); }
    void SetTimeRespawnLvl4() { ApplyLevel(4); }
    // Sets the playback speed of every clip of the collected group animations.
    void SetAnimationSpeed(float speed);

    // True when the death opened the continue offer (the caller stops its death path).
    bool CheckSaveMe();
    // The player accepts the continue: pay with a rewarded video.
    void OnSaveMeClick();
    // The continue is granted; the next press resumes play.
    void SaveMe();
    // The player declines the continue (or its countdown ran out).
    void OnSkipClick();
    // The rewarded video was watched.
    void OnReward(bool isAdmob);
    // The rewarded video failed or was skipped.
    void OnAdFail(bool isAdmob);

    // Starts the music if it is switched on and not playing.
    void PlayBackgroundSound();
    // Stops the music if it plays.
    void StopBackgroundSound();
    // Death sound in place of the music, if effects are on and it is not already playing.
    void PlayDieSound();
    // Music toggle.
    void OnSoundClick();
    // Sound-effects toggle.
    void OnSFXClick();
    // Does nothing; called every third counted death.
    void ShowAdd() {}

  private:
    void ApplyLevel(int level);
    void LogMissingGroup(int slot) const;
    // Row of the delay decision table for the last-born group (its tag number - 1).
    int LastBornRow() const;

    bool m_sceneRunnable = true;
    GAMESTATE m_gameState = GAMESTATE::START;
};
