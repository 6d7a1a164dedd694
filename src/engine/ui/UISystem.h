#pragma once
// The UI event system. Pointer events, in arrival order:
//   Down: raycast at the point; from the topmost hit walk up the parents to the
//     first object with an active, enabled component whose HandlesPointer() is
//     true; every such component there gets OnPointerDown. That object is the
//     pointer's press target (a second Down on the same id first releases it).
//   Move: updates the pointer's position.
//   Up / Cancel: OnPointerUp to the press target, wherever the pointer is now
//     (skipped if it has become inactive or was destroyed); then, for Up only,
//     OnPointerClick when the raycast at the release point resolves to the same
//     handler object.
// Raycast: every active UI object with an enabled raycast-target Graphic whose
// rectangle holds the point, topmost first (higher canvas sortingOrder first,
// within a canvas later in drawing order first).
// The system also owns the default UI font, loaded on first use.

#include <memory>
#include <vector>

#include "engine/media/Font.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Engine;
class Canvas;
class GameObject;

class UISystem {
  public:
    explicit UISystem(Engine& engine);
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // Delivers one frame's pointer events (Engine::step calls this).
    void ProcessPointerEvents(const std::vector<PointerEvent>& events);

    // A fresh, untracked pointer record at the engine's current pointer position.
    PointerEventData CreatePointer() const;
    // The record the system keeps for a front-end pointer id, or nullptr if never seen.
    const PointerEventData* FindPointer(int pointerId) const;

    // UI objects under the pointer's position, topmost first.
    std::vector<RaycastResult> Raycast(const PointerEventData& pointer);
    // The same into a caller's list (cleared first; reuse it to avoid allocation).
    void Raycast(const PointerEventData& pointer, std::vector<RaycastResult>& results);
    // The object a press at this screen point would go to, or nullptr.
    GameObject* PointerHandlerAt(Vec2 screen);
    // The first object from object up its parents that handles pointer events, or nullptr.
    static GameObject* FindPointerHandler(GameObject* object);

    // The default UI font; nullptr when no font file could be loaded (text is then skipped).
    const Font* DefaultFont();

    // Canvases between their OnEnable and OnDisable, in no particular order: lets
    // the frame's canvas lists skip the scene walk.
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    const std::vector<Canvas*>& EnabledCanvases() const { return enabledCanvases_; }

  private:
    PointerEventData& Track(int pointerId);
    void Press(PointerEventData& pointer);
    void Release(PointerEventData& pointer, bool click);
    void RaycastInto(Vec2 screen, std::vector<RaycastResult>& results);

    Engine& engine_;
    std::vector<std::unique_ptr<PointerEventData>> pointers_;
    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> enabledCanvases_;
    std::vector<RaycastResult> hits_;
    Font font_;
    bool fontTried_ = false;
};

}  // namespace engine
