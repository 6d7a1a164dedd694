/*
 * Turns SDL events into one InputFrame per Poll: pointer events, a pause change, a quit request
 * and the current size. Each held finger occupies a slot in fingers_, and the slot's index is the
 * pointer id given out. Going into pause cancels the held fingers, after which their remaining
 * events are dropped until a new press. With a window the size is read from its drawable; without
 * one it comes from the constructor and later size events.
 */
#include "backends/sdl/SdlInput.h"

namespace backends::sdl {

SdlInput::SdlInput(SDL_Window* window) : window_(window) {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    Init();
}

SdlInput::SdlInput(int width, int height) : width_(width), height_(height) {
    Init();
}

void SdlInput::Init() {
    // The mouse arrives as touch events, so one path handles both; the second hint stops real
    // touches from also producing mouse events.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    fingers_.reserve(10);
    frame_.pointers.reserve(32);
}

const InputFrame& SdlInput::Poll() {
    frame_.pointers.clear();
    frame_.pause.reset();
    frame_.quit = false;
    frame_.resized = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    // Catches every cause, moving to a screen of another scale included.
    if (window_) RefreshSize();
    // Only a net change is reported: losing and regaining focus within one poll leaves pause
    // empty, though held fingers were still cancelled.
    if (paused_ != reportedPaused_) {
        frame_.pause = paused_;
        reportedPaused_ = paused_;
    }
    frame_.width = width_;
    frame_.height = height_;
    return frame_;
}

void SdlInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event.tfinger, event.type);
            break;
        case SDL_WINDOWEVENT:
            HandleWindow(event.window);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            frame_.quit = true;
            break;
        default:
            break;
    }
}

void SdlInput::HandleFinger(const SDL_TouchFingerEvent& event, Uint32 type) {
    Finger* finger = FindFinger(event.touchId, event.fingerId);
    bool fresh = false;
    if (!finger) {
        if (type != SDL_FINGERDOWN) return;  // cancelled earlier, or never seen down
        finger = &fingers_[size_t(FreeId())];
        *finger = {event.touchId, event.fingerId, 0, 0, true};
        fresh = true;
    }
    int id = int(finger - fingers_.data());
    // SDL gives positions as fractions of the window: 0.5 across a width of 1280 becomes 640.
    finger->x = event.x * float(width_);
    finger->y = event.y * float(height_);
    if (type == SDL_FINGERUP) {
        finger->down = false;
        Emit(engine::PointerEventType::Up, id);
    } else {
        // A repeated down for a finger already held comes out as a Move, keeping one Down per
        // press.
        Emit(fresh ? engine::PointerEventType::Down : engine::PointerEventType::Move, id);
    }
}

void SdlInput::HandleWindow(const SDL_WindowEvent& event) {
    // Without a window_ to compare with, events of any window are accepted.
    if (window_ && event.windowID != SDL_GetWindowID(window_)) return;
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            SetPaused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            SetPaused(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // At once, so later fingers in this poll scale to the new size.
            if (window_) {
                RefreshSize();
            } else if (event.data1 != width_ || event.data2 != height_) {
                width_ = event.data1;
                height_ = event.data2;
                frame_.resized = true;
            }
            break;
        case SDL_WINDOWEVENT_CLOSE:
            frame_.quit = true;
            break;
        default:
            break;
    }
}

void SdlInput::RefreshSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    frame_.resized = true;
}

void SdlInput::SetPaused(bool paused) {
    // A finger held while the app leaves may never report its lift.
    if (paused && !paused_) CancelAll();
    paused_ = paused;
}

// Freed slots keep their old SDL ids, so down must be checked as well.
SdlInput::Finger* SdlInput::FindFinger(SDL_TouchID touch, SDL_FingerID finger) {
    for (Finger& f : fingers_)
        if (f.down && f.touch == touch && f.finger == finger) return &f;
    return nullptr;
}

// Reuses the lowest free slot: with 0 and 1 held, lifting 0 makes the next finger 0 again. Growing
// the vector can move it, so Finger pointers taken earlier must not be kept across this call.
int SdlInput::FreeId() {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (!fingers_[i].down) return int(i);
    fingers_.emplace_back();
    return int(fingers_.size() - 1);
}

void SdlInput::Emit(engine::PointerEventType type, int id) {
    const Finger& f = fingers_[size_t(id)];
    frame_.pointers.push_back({type, id, f.x, f.y});
}

void SdlInput::CancelAll() {
    for (size_t i = 0; i < fingers_.size(); ++i) {
        if (!fingers_[i].down) continue;
        fingers_[i].down = false;
        Emit(engine::PointerEventType::Cancel, int(i));
    }
}

}  // namespace backends::sdl
