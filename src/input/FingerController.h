#pragma once
// The input area: receives the press and the release of the one finger that
// plays, begins or resumes the run, and runs the finger routine (one step per
// frame while the finger is held: move the marker, test for a hit, advance the
// distance, feed the spawn schedule).

#include <vector>

#include "components/Singleton.h"
#include "engine/core/Reflection.h"
#include "engine/ui/PointerEventData.h"
#include "run/GameState.h"

class FingerController : public Singleton<FingerController> {
    FF_COMPONENT(FingerController)
  public:
    bool _isPointerDown = false;
    std::vector<engine::RaycastResult> _raycastResult;  // UI elements under the finger

    static void Reflect(engine::TypeBuilder<FingerController>&) {}

    // The run state of GameController.
    GAMESTATE GameState() const;
    // The pointer record held by PlayerControl.
    engine::PointerEventData& Pointer();
    void SetPointer(const engine::PointerEventData& pointer);

    void Start() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;

    // The finger routine: one step, then the next after a frame's time, while the finger is held.
    engine::Routine UpdateFinger();

  private:
    // Ends the hold without a death: the run waits for the press that resumes.
    void Interrupt();

    int m_pointerId = engine::PointerEventData::kUntracked;  // the finger that holds
};
