#pragma once
// The record of one pointer as the UI event system sees it. The event system
// keeps one per pointer id and hands it to the pointer handlers; game code may
// also hold its own (UISystem::CreatePointer) to raycast from a point.

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

struct PointerEventData {
    static constexpr int kUntracked = -1;  // a record not tied to a front-end pointer

    int pointerId = kUntracked;
    Vec2 position;       // screen pixels, origin top left, y down
    Vec2 pressPosition;  // where the pointer last went down
    bool pressed = false;
    // The release was the system cancelling the touch, not the finger lifting.
    bool cancelled = false;
    // The object that received the press (the handler found from the hit), if any.
    Ref<GameObject> pointerPress;
};

// One UI object under a point; a raycast lists them topmost first.
struct RaycastResult {
    Ref<GameObject> gameObject;
    int depth = 0;         // place in the drawing order of all canvases; higher is on top
    int sortingOrder = 0;  // of the canvas the object is on
};

}  // namespace engine
