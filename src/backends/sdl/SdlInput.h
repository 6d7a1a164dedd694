#pragma once
// Turns SDL's event queue into what the engine consumes each frame: pointer
// events in drawable pixels, pause changes, quit and resizes. Fingers are the
// only pointer source; the mouse arrives as a finger too (SDL's mouse-touch
// hint, set here), so mouse events themselves are ignored.

#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/ui/PointerEvent.h"

namespace backends::sdl {

// What one Poll gathered.
struct InputFrame {
    std::vector<engine::PointerEvent> pointers;  // in arrival order
    std::optional<bool> pause;                   // set only when the pause state changed
    bool quit = false;
    bool resized = false;
    int width = 0, height = 0;  // current drawable size in pixels
};

class SdlInput {
  public:
    // Follows window's events and drawable size.
    explicit SdlInput(SDL_Window* window);
    // Without a window (tests, tools): events of any window, sizes from window events.
    SdlInput(int width, int height);

    // Drains SDL's queue; the result stays valid until the next Poll.
    const InputFrame& Poll();
    // Adds one event to the frame being gathered (Poll calls it for each event).
    void Handle(const SDL_Event& event);

  private:
    struct Finger {
        SDL_TouchID touch = 0;
        SDL_FingerID finger = 0;
        float x = 0, y = 0;
        bool down = false;
    };

    void Init();
    void HandleFinger(const SDL_TouchFingerEvent& event, Uint32 type);
    void HandleWindow(const SDL_WindowEvent& event);
    void RefreshSize();
    void SetPaused(bool paused);
    Finger* FindFinger(SDL_TouchID touch, SDL_FingerID finger);
    int FreeId();
    void Emit(engine::PointerEventType type, int id);
    void CancelAll();

    SDL_Window* window_ = nullptr;
    int width_ = 0, height_ = 0;
    bool paused_ = false, reportedPaused_ = false;
    std::vector<Finger> fingers_;  // index = pointer id
    InputFrame frame_;
};

}  // namespace backends::sdl
