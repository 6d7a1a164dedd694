#pragma once
// What a front end does around the engine's frame, at fixed places of
// Engine::step, so the headless runner, the desktop window and the browser run
// the same frame. Hooks run in the order they were added.

#include <span>
#include <string>
#include <vector>

#include "engine/media/DrawList.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

class Engine;

class FrameHook {
  public:
    virtual ~FrameHook() = default;

    // 2. Platform events: the application was paused or resumed (once per change).
    virtual void OnPause(bool /*paused*/) {}
    // 4. Input, before the game: this frame's pointer events in arrival order.
    // Append what the game (and the next hook) may see to toGame; a hook may keep
    // events for itself or add its own (a cancel for a finger it takes over).
    virtual void RoutePointers(std::span<const PointerEvent> events,
                               std::vector<PointerEvent>& toGame) {
        toGame.insert(toGame.end(), events.begin(), events.end());
    }
    // 8. Render. A hook that answers true makes the engine build the picture every
    // frame; otherwise it is built only when a capture asks for it.
    virtual bool Presents() const { return false; }
    // The frame as the player sees it: the game's picture, to which hooks add what
    // is drawn over the game (ad cards, messages), in hook order. Hooks only add:
    // what the frame held before stays as it was (their additions are taken off
    // after Present).
    virtual void Decorate(DrawList& /*frame*/) {}
    // The decorated frame, once every hook has decorated it: draw it.
    virtual void Present(const DrawList& /*frame*/) {}
    // 9. End of frame, after the end-of-frame waits: write the game's own picture
    // (no decorations) to path. The first hook that answers true took it.
    virtual bool Capture(const DrawList& /*picture*/, const std::string& /*path*/) { return false; }
    // After the whole frame: hand off what it produced (sound, vibration
    // patterns, finished web requests, the swap).
    virtual void AfterFrame(Engine& /*engine*/) {}
};

}  // namespace engine
