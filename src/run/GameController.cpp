/*
 * Drives one run: frame time becomes distance, distance becomes the score text and the difficulty
 * level, and the level sets the spawn delays, scroll speed and animation speed of the obstacle
 * groups. Init has to fill the slots before ResetValues resets them and applies level 1.
 * SpawnEnemy first places the opening groups, then draws one slot at a time, while m_wait blocks
 * further draws until the WaitBeforeSpawn routine ends. Run state changes pass through
 * ChangeState, and an offer opened by CheckSaveMe leads either to SaveMe or to the player's Die.
 */
#include "run/GameController.h"

#include <cmath>

#include "ads/AdManager.h"
#include "components/Reset.h"
#include "components/SingleInstance.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "input/PlayerControl.h"
#include "run/GeneralSettings.h"
#include "run/RunDown.h"
#include "run/RunTransitions.h"
#include "run/TextForm.h"
#include "screens/UIManager.h"

namespace {

// Values ApplyLevel puts in force together. The respawn delays, in seconds, are indexed by the
// entry numbers 0 to 10 found in kDelayEntry.
struct LevelTable {
    std::array<float, GameController::kRespawnEntries> respawn;
    float speedRunDown;
    float animationSpeed;
};

// Each level's delays are level 1's minus 2, 4 and 4.5 seconds.
constexpr std::array<LevelTable, 4> kLevels{{
    {{9, 8.8f, 7, 6.5f, 9.2f, 8.8f, 7, 6, 8.7f, 8, 6.2f}, 2, 0.5f},
    {{7, 6.8f, 5, 4.5f, 7.2f, 6.8f, 5, 4, 6.7f, 6, 4.2f}, 2.5f, 0.7f},
    {{5, 4.8f, 3, 2.5f, 5.2f, 4.8f, 3, 2, 4.7f, 4, 2.2f}, 3, 0.9f},
    {{4.5f, 4.3f, 2.5f, 2, 4.7f, 4.3f, 2.5f, 1.5f, 4.2f, 3.5f, 1.7f}, 3.5f, 1.2f},
}};

// Distances at which levels 2, 3 and 4 begin.
constexpr std::array<float, 3> kLevelDistances{500, 1000, 1500};

// Respawn-table entry by the last-born group's tag (rows, Group1..Group10) and
// the picked group's delay class (columns: Group1-3, Group4-8, Group9-10).
constexpr int kDelayEntry[10][3] = {
    {3, 7, 10}, {3, 7, 10}, {1, 5, 9}, {2, 6, 10}, {2, 6, 10},
    {0, 4, 8},  {2, 6, 10}, {1, 5, 9}, {0, 4, 8},  {1, 4, 8},
};

// Delay of the first random spawn of a run by slot; negative: no wait is started.
constexpr std::array<float, GameController::kSlotCount> kFirstSpawnDelay{
    -1, -1, -1, 18, 18, 18, 18, 18, 17.6f, 17.6f, 18, 18, 17.6f, 18, 18, 18, 18, 18, 17.6f, 17.6f,
};

constexpr float kMilestoneSeconds = 2.5f;
constexpr float kSpeedUpSeconds = 2.0f;

// Both slots of a tag share a class: slots 3 and 13 both have tag index 3 and so class 1.
int DelayClass(int slot) {
    int tagIndex = slot % 10;
    if (tagIndex < 3) return 0;
    return tagIndex < 8 ? 1 : 2;
}

// The two halves of the slot range repeat the same ten tags: slots 2 and 12 both give "Group3".
std::string GroupTag(int slot) {
    return "Group" + std::to_string(slot % 10 + 1);
}

}  // namespace

void GameController::Reflect(engine::TypeBuilder<GameController>& t) {
    t.Field("m_enemiesArray", &GameController::m_enemiesArray)
        .Field("m_scaleDistance", &GameController::m_scaleDistance, 0.0f, kMaxScaleDistance)
        .Field("effect", &GameController::effect)
        .Field("speedUpEffect", &GameController::speedUpEffect)
        .Field("soundPlay", &GameController::soundPlay)
        .Field("soundDie", &GameController::soundDie)
        .Field("SaveMeIntervals", &GameController::SaveMeIntervals)
        .Method("ResetValues", &GameController::ResetValues)
        .Method("PlayBackgroundSound", &GameController::PlayBackgroundSound)
        .Method("StopBackgroundSound", &GameController::StopBackgroundSound)
        .Method("OnSoundClick", &GameController::OnSoundClick)
        .Method("OnSFXClick", &GameController::OnSFXClick)
        .Method("OnSaveMeClick", &GameController::OnSaveMeClick)
        .Method("OnSkipClick", &GameController::OnSkipClick)
        .Method("SaveMe", &GameController::SaveMe)
        .Method("OnReward", &GameController::OnReward)
        .Method("OnAdFail", &GameController::OnAdFail)
        .Method("ShowAdd", &GameController::ShowAdd);
}

// Has to run before SetEnemiesArray, which switches the groups off, because the search counts
// active objects only. Components are checked on the first two groups of a tag, as there are two
// slots for each.
std::vector<std::string> GameController::ValidateScene(engine::Scene& scene) {
    std::vector<std::string> problems;
    for (int slot = 0; slot < kSlotCount / 2; ++slot) {
        std::string tag = GroupTag(slot);
        std::vector<engine::GameObject*> groups = scene.FindGameObjectsWithTag(tag);
        if (groups.size() < 2)
            problems.push_back(engine::FormatText(
                "{0} active object(s) tagged \"{1}\"; the run needs two obstacle groups per tag",
                {std::to_string(groups.size()), tag}));
        for (size_t i = 0; i < groups.size() && i < 2; ++i) {
            std::string path = scene.PathOf(*groups[i]);
            if (!groups[i]->GetComponent<Reset>())
                problems.push_back("obstacle group \"" + path + "\" has no Reset component");
            if (!groups[i]->GetComponent<RunDown>())
                problems.push_back("obstacle group \"" + path + "\" has no RunDown component");
        }
    }
    return problems;
}

float GameController::RoundedDistance() const {
    return engine::RoundHalfEven(m_movedDistance);
}

void GameController::Awake() {
    ClaimInstance(Instance, *this);
}

void GameController::Init() {
    engine().time().targetFrameRate = 60;
    // A scene without both groups of every tag would crash the spawn schedule:
    // refuse it here, with the reasons, and never begin a run.
    std::vector<std::string> problems = ValidateScene(scene());
    // Start-up carries on after a refusal, so slots may be null from here on; the refusal is
    // passed on through m_sceneRunnable.
    for (const std::string& problem : problems) engine::Log::Write("Scene refused: " + problem);
    m_sceneRunnable = problems.empty();
    // The order matters: ResetValues resets the groups in the slots, takes slot 2 as the last-born
    // one and sets the speed of the animations collected here.
    SetEnemiesArray();
    m_timeRespawn.assign(kRespawnEntries, 0);
    ResetValues();
}

void GameController::SetEnemiesArray() {
    m_enemiesArray.assign(kSlotCount, nullptr);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        engine::GameObject* group = scene().FindWithTag(GroupTag(slot));
        m_enemiesArray[slot] = group;
        // Switching the group off takes it out of the next search. Slot 12 looks for the same tag
        // as slot 2 and therefore gets the second group, not the first one again.
        if (group) group->SetActive(false);
    }
    m_enemiesAnim.clear();
    // A group without an animation adds no entry, so a position in this list is not a slot number.
    for (int slot = kSlotCount - 1; slot >= 0; --slot)
        if (m_enemiesArray[slot])
            if (auto* animation = m_enemiesArray[slot]->GetComponent<engine::Animation>())
                m_enemiesAnim.push_back(animation);
}

void GameController::ResetValues() {
    engine::Log::Write("ResetValues");
    // ResetEnemies below stops a pending WaitBeforeSpawn before it can clear this flag itself;
    // left set, it would block every random spawn of the new run.
    m_wait = false;
    m_firstRandomEnemy = false;
    gameJustStarted = true;
    ResetEnemies();
    m_lastBornEnemy = m_enemiesArray.size() > 2 ? m_enemiesArray[2] : nullptr;
    // Also brings m_level back to 1. CalculateScore only ever raises the level, so without this a
    // new run would keep the speed of the last one.
    SetTimeRespawnLvl1();
    ChangeState(GAMESTATE::START);
    m_movedDistance = 0;
    _currentSaveMeIndex = 0;
    m_milestone = 0;
    if (UIManager::Instance && UIManager::Instance->scoreInGameText)
        UIManager::Instance->scoreInGameText->text = TextForm(0.0f);
}

void GameController::ResetEnemies() {
    StopAllRoutines();
    // Stopping the routines also ends a TurnOffSpeedUp that is still waiting, so the cue has to be
    // hidden here.
    if (speedUpEffect) speedUpEffect->SetActive(false);
    for (engine::Ref<engine::GameObject>& group : m_enemiesArray) {
        if (!group) {
            engine::Log::Write("enemy is null");
            continue;
        }
        if (auto* reset = group->GetComponent<Reset>()) reset->ResetToDefault();
    }
}

void GameController::CalculateScore() {
    m_movedDistance += engine().time().deltaTime * m_scaleDistance;
    // Levels and milestones compare the rounded distance, the same number the player sees: 499.5
    // rounds to 500 and already starts level 2.
    float r = RoundedDistance();
    if (UIManager::Instance && UIManager::Instance->scoreInGameText)
        UIManager::Instance->scoreInGameText->text = TextForm(r);

    // Once per hundred reached or passed, not on equality: a long frame may
    // step over the exact multiple.
    // Once when the distance first reaches or passes a level's start, not on
    // equality: a long frame could otherwise skip a level.
    int reached = 1;
    // Counts all level starts behind the player, so a jump from 490 to 1000 gives 3 and goes
    // straight to level 3.
    for (float distance : kLevelDistances)
        if (r >= distance) ++reached;
    bool fasterNow = reached > m_level;
    if (fasterNow) ApplyLevel(reached);

    // Whole hundreds reached so far: 250 gives 2. A frame that leaps from 190 to 310 raises the
    // count from 1 to 3 but triggers a single cue.
    int hundreds = static_cast<int>(std::floor(r / 100.0f));
    if (hundreds > m_milestone) {
        m_milestone = hundreds;
        // A speed-up has a cue of its own in place of the hundred's.
        if (!fasterNow || !speedUpEffect) {
            if (effect) effect->SetActive(true);
            StartRoutine(TurnOffEffect(kMilestoneSeconds));
        }
    }
    if (fasterNow && speedUpEffect) {
        // A milestone effect still showing from an earlier hundred gives way to the speed-up cue.
        if (effect) effect->SetActive(false);
        speedUpEffect->SetActive(false);  // shown afresh, so its animation starts over
        speedUpEffect->SetActive(true);
        StartRoutine(TurnOffSpeedUp(kSpeedUpSeconds));
    }
}

engine::Routine GameController::TurnOffEffect(float time) {
    co_await engine::WaitSeconds(time);
    if (effect) effect->SetActive(false);
}

engine::Routine GameController::TurnOffSpeedUp(float time) {
    co_await engine::WaitSeconds(time);
    if (speedUpEffect) speedUpEffect->SetActive(false);
}

void GameController::SpawnEnemy() {
    // Scene data may destroy a group during the run: its slot is then skipped.
    if (gameJustStarted) {
        engine::Log::Write("SpawnEnemy Start");
        gameJustStarted = false;
        // The first three groups, ten units apart from 8.5 up.
        float y = 8.5f;
        // The height grows in the loop header, so a missing group leaves its gap and the others
        // still land at their own 8.5, 18.5 or 28.5.
        for (int slot = 0; slot <= 2; ++slot, y += 10) {
            engine::GameObject* group = m_enemiesArray[slot].Get();
            if (!group) {
                LogMissingGroup(slot);
                continue;
            }
            engine::Transform& placed = group->transform();
            // Slot 0 is centred, while the other two keep the x they already have.
            placed.SetPosition({slot == 0 ? 0 : placed.position().x, y, 0});
            group->SetActive(true);
        }
        // Makes the next draw take its delay from kFirstSpawnDelay instead of the level table.
        m_firstRandomEnemy = true;
        m_lastBornEnemy = m_enemiesArray[2];
        return;
    }
    if (m_wait) return;

    // With every group on screen the draw below could never end: skip this step.
    bool anyInactive = false;
    for (const engine::Ref<engine::GameObject>& group : m_enemiesArray)
        anyInactive = anyInactive || (group && !group->activeInHierarchy());
    if (!anyInactive) return;

    int slot;
    do {
        // A slot that is empty or already on screen is drawn again; the check above guarantees
        // that at least one slot can end the loop.
        slot = static_cast<int>(engine::RoundHalfEven(engine().random().Range(0, 19)));
    } while (!m_enemiesArray[slot] || m_enemiesArray[slot]->activeInHierarchy());

    // Set before the wait is scheduled and cleared when it ends, so at most one group is waiting
    // to appear.
    m_wait = true;
    if (m_firstRandomEnemy) {
        engine::Log::Format("SpawnEnemy spawn random {0}", {std::to_string(slot)});
        m_firstRandomEnemy = false;
        SetFirstTimeToSpawn(slot);
    } else {
        engine::Log::Format("SpawnEnemy spawn {0}", {std::to_string(slot)});
        SetTimeToSpawn(slot);
    }
}

// These first delays are fixed: neither the level nor the last-born group changes them. Slot 8
// waits 17.6 seconds, slot 3 waits 18.
void GameController::SetFirstTimeToSpawn(int index) {
    if (index < 0 || index >= kSlotCount) return;
    float delay = kFirstSpawnDelay[index];
    if (delay >= 0) StartRoutine(WaitBeforeSpawn(index, delay));
}

// The pair of last-born and picked group chooses the delay. With slot 2 last born and slot 14
// picked, row 2 and class 1 give entry 5, which is 8.8 seconds on level 1 and 6.8 on level 2. The
// delay is passed by value, so a level change during the wait does not shorten it.
void GameController::SetTimeToSpawn(int index) {
    if (index < 0 || index >= kSlotCount) return;
    int entry = kDelayEntry[LastBornRow()][DelayClass(index)];
    StartRoutine(WaitBeforeSpawn(index, m_timeRespawn[entry]));
}

// Slot 17 gives row 7, the same as slot 7. Row 0 is the fallback when no slot matches the
// last-born group.
int GameController::LastBornRow() const {
    for (int slot = 0; slot < static_cast<int>(m_enemiesArray.size()); ++slot)
        if (m_enemiesArray[slot] == m_lastBornEnemy) return slot % 10;
    return 0;
}

engine::Routine GameController::WaitBeforeSpawn(int index, float time) {
    co_await engine::WaitSeconds(time);
    // The slot is read after the wait, because the group may have been destroyed meanwhile. The
    // last-born group changes only if this one really appears, so the next delay is chosen from
    // what is on screen.
    engine::GameObject* group = m_enemiesArray[index].Get();
    if (!group) {
        LogMissingGroup(index);
    } else if (m_gameState == GAMESTATE::PLAY) {
        group->SetActive(true);
        m_lastBornEnemy = group;
        engine::Log::Format("Last born enemy {0}", {group->name});
    }
    // Cleared also when the wait ends outside PLAY (continue offer, waiting to
    // resume): otherwise nothing would ever spawn again after a continue.
    m_wait = false;
}

void GameController::LogMissingGroup(int slot) const {
    engine::Log::Format("Spawn skipped: the obstacle group of slot {0} is gone",
                        {std::to_string(slot)});
}

// The level must be 1 to 4, as it indexes the table directly. Setting m_level last-applied here is
// what keeps CalculateScore from applying the same level again on each frame.
void GameController::ApplyLevel(int level) {
    const LevelTable& table = kLevels[level - 1];
    m_timeRespawn.assign(table.respawn.begin(), table.respawn.end());
    SpeedRunDown = table.speedRunDown;
    SetAnimationSpeed(table.animationSpeed);
    m_level = level;
}

void GameController::SetAnimationSpeed(float speed) {
    // The list runs from high slots to low, so walking it backwards visits the groups in ascending
    // slot order.
    for (auto it = m_enemiesAnim.rbegin(); it != m_enemiesAnim.rend(); ++it)
        if (*it)
            for (engine::AnimationState& state : (*it)->States()) state.speed = speed;
}

bool GameController::ChangeState(GAMESTATE to) {
    if (!IsLegalTransition(m_gameState, to)) {
        engine::Log::Format(
            "Run state change refused: {0} -> {1}",
            {std::string(GameStateName(m_gameState)), std::string(GameStateName(to))});
        return false;
    }
    m_gameState = to;
    return true;
}

bool GameController::CheckSaveMe() {
    // Covers the open panel: a death from any state but PLAY uses up no threshold.
    if (!IsLegalTransition(m_gameState, GAMESTATE::SaveMeOpen)) return false;
    const int count = static_cast<int>(SaveMeIntervals.size());
    if (_currentSaveMeIndex >= count) return false;
    float r = RoundedDistance();
    bool passed = false;
    // Uses up every threshold passed, but makes one offer. With thresholds 300, 600 and 900, a
    // death at 650 moves the index from 0 to 2, and the next offer needs 900. The thresholds must
    // be in ascending order, because the index advances by the number passed, not to the position
    // of the last one.
    for (int i = _currentSaveMeIndex; i < count; ++i) {
        if (r >= static_cast<float>(SaveMeIntervals[i])) {
            ++_currentSaveMeIndex;
            passed = true;
        }
    }
    if (!passed) return false;

    ChangeState(GAMESTATE::SaveMeOpen);
    engine::Log::Write("SaveMe");
    if (UIManager* ui = UIManager::Instance.Get()) {
        if (ui->FingerController) ui->FingerController->SetActive(false);
        ui->ShowSaveMe();
    }
    return true;
}

void GameController::OnSaveMeClick() {
    _isSaveMe = true;
    // In development mode the continue is granted directly, without waiting for OnReward.
    if (engine().IsDevelopmentMode()) {
        SaveMe();
        return;
    }
    AdManager* ads = AdManager::instance.Get();
    if (!ads || !ads->isRewardVideoAvailable()) {
        if (PlayerControl::Instance) PlayerControl::Instance->Die(false);
    }
    if (ads) ads->showReward();
}

void GameController::SaveMe() {
    engine::Log::Write("Saved");
    // When the transition table refuses the change, the method stops before the screens are told
    // to resume.
    if (!ChangeState(GAMESTATE::SaveMe)) return;
    if (UIManager::Instance) UIManager::Instance->OnResume();
}

void GameController::OnSkipClick() {
    if (PlayerControl::Instance) PlayerControl::Instance->Die(true);
}

void GameController::OnReward(bool) {
    _isSaveMe = false;
    SaveMe();
}

void GameController::OnAdFail(bool) {
    GAMESTATE state = m_gameState;
    _isSaveMe = false;
    // A failure reported after the continue was granted must not kill the player, so in the SaveMe
    // state only the flag is cleared.
    if (state != GAMESTATE::SaveMe && PlayerControl::Instance) PlayerControl::Instance->Die(false);
}

void GameController::PlayBackgroundSound() {
    if (GeneralSettings::IsSoundOn && soundPlay && !soundPlay->isPlaying()) soundPlay->Play();
}

void GameController::StopBackgroundSound() {
    if (soundPlay && soundPlay->isPlaying()) soundPlay->Stop();
}

void GameController::PlayDieSound() {
    // Leaves before touching the music: with effects off, a death does not silence it.
    if (!GeneralSettings::IsSFXOn || !soundDie || soundDie->isPlaying()) return;
    if (soundPlay) soundPlay->Stop();
    soundDie->Play();
}

void GameController::OnSoundClick() {
    // Flipped first, because PlayBackgroundSound reads the setting and would refuse to start under
    // the old value.
    GeneralSettings::IsSoundOn = !GeneralSettings::IsSoundOn;
    if (GeneralSettings::IsSoundOn)
        PlayBackgroundSound();
    else
        StopBackgroundSound();
}

// Takes effect at the next PlayDieSound; a death sound already playing is not cut off.
void GameController::OnSFXClick() {
    GeneralSettings::IsSFXOn = !GeneralSettings::IsSFXOn;
}
