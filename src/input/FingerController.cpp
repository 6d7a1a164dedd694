#include "input/FingerController.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/UISystem.h"
#include "input/PlayerControl.h"
#include "run/GameController.h"
#include "screens/UIManager.h"

GAMESTATE FingerController::GameState() const {
    return GameController::Instance->GameState();
}

engine::PointerEventData& FingerController::Pointer() {
    return PlayerControl::Instance->Pointer;
}

void FingerController::SetPointer(const engine::PointerEventData& pointer) {
    PlayerControl::Instance->Pointer = pointer;
}

void FingerController::Start() {
    if (PlayerControl::Instance) SetPointer(engine().ui().CreatePointer());
    _raycastResult.clear();
}

void FingerController::OnDisable() {
    _isPointerDown = false;
    StopAllRoutines();
}

void FingerController::OnPointerDown(const engine::PointerEventData& data) {
    // One finger plays: other fingers are ignored while it is down.
    if (_isPointerDown && data.pointerId != m_pointerId) return;
    GameController* controller = GameController::Instance.Get();
    if (!controller || !PlayerControl::Instance) return;
    GAMESTATE state = controller->GameState();
    engine::Log::Format("Finger OnDown {0}", {GameStateName(state)});
    // A refused scene has no obstacle groups to run with.
    if (!controller->IsSceneRunnable()) return;

    if (state != GAMESTATE::OVER && !controller->IsSaveMeScreenOpen()) {
        UIManager* ui = UIManager::Instance.Get();
        if (state == GAMESTATE::START && ui && ui->finger2nd) ui->finger2nd->SetActive(false);
        if (state == GAMESTATE::SaveMe) {
            PlayerControl::Instance->Resume();
        } else if (state != GAMESTATE::SaveMeOpen && !_isPointerDown) {
            _isPointerDown = true;
            PlayerControl::Instance->GameBegin();
        }
    }
    _isPointerDown = true;
    m_pointerId = data.pointerId;
    StopAllRoutines();
    StartRoutine(UpdateFinger());
}

void FingerController::OnPointerUp(const engine::PointerEventData& data) {
    if (_isPointerDown && data.pointerId != m_pointerId) return;
    engine::Log::Write("Finger OnUp");
    GameController* controller = GameController::Instance.Get();
    bool playing = _isPointerDown && controller && !controller->IsSaveMeScreenOpen() &&
                   controller->GameState() == GAMESTATE::PLAY;
    // A touch cancelled by the system is not the player lifting the finger.
    if (playing && data.cancelled) {
        Interrupt();
        return;
    }
    if (playing && PlayerControl::Instance) PlayerControl::Instance->Die(true);
    _isPointerDown = false;
    StopAllRoutines();
}

void FingerController::OnApplicationPause(bool paused) {
    GameController* controller = GameController::Instance.Get();
    // Leaving the app mid-run is not lifting the finger either.
    if (paused && _isPointerDown && controller && !controller->IsSaveMeScreenOpen() &&
        controller->GameState() == GAMESTATE::PLAY)
        Interrupt();
}

void FingerController::Interrupt() {
    _isPointerDown = false;
    StopAllRoutines();
    if (PlayerControl::Instance) PlayerControl::Instance->Interrupt();
}

engine::Routine FingerController::UpdateFinger() {
    // One step per wait while the finger is held.
    while (_isPointerDown) {
        // The player or the controller may be destroyed by scene data mid-run.
        if (!PlayerControl::Instance || !GameController::Instance) {
            engine::Log::Write("Finger step skipped: the player or the run controller is gone");
            break;
        }
        engine::PointerEventData& pointer = Pointer();
        // The holding finger's own position: another finger must not move the marker.
        const engine::PointerEventData* finger = engine().ui().FindPointer(m_pointerId);
        pointer.position = finger ? finger->position : engine().pointerPosition();
        engine().ui().Raycast(pointer, _raycastResult);
        PlayerControl& player = *PlayerControl::Instance;
        player.FingerMove();
        player.CheckCollision();
        GameController& controller = *GameController::Instance;
        // A hit in this step has already stored the score and reset the groups: going on
        // would grow the distance past the stored score and place groups on the
        // game-over screen.
        if (controller.GameState() != GAMESTATE::PLAY) break;
        controller.CalculateScore();
        controller.SpawnEnemy();
        co_await engine::WaitSeconds(engine().time().deltaTime);
    }
}
