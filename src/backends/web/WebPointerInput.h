#pragma once
// Pointer Events of the canvas as the engine's pointer events, in canvas
// pixels (CSS pixels times the canvas's pixel ratio, origin top left). A
// pressed pointer is captured, so a finger that slides off the canvas keeps
// reporting; a pointercancel (a system gesture, a call, the browser taking the
// touch) and a capture lost without a lift are cancels, never lifts. The page
// is kept from scrolling, zooming, selecting, pulling to refresh and opening
// a menu on a long press, so a press-and-hold survives all of them.

#include <string>
#include <vector>

#include "engine/ui/PointerEvent.h"

namespace backends::web {

class WebPointerInput {
  public:
    // Listens on the canvas matching selector. One per page.
    explicit WebPointerInput(const std::string& selector);
    ~WebPointerInput();
    WebPointerInput(const WebPointerInput&) = delete;
    WebPointerInput& operator=(const WebPointerInput&) = delete;

    // The events since the last call, in arrival order; valid until the next call.
    const std::vector<engine::PointerEvent>& Take();

    void Add(const engine::PointerEvent& event) { pending_.push_back(event); }
    // Ends every held pointer with a cancel (the page is being hidden).
    void CancelAll();

  private:
    std::vector<engine::PointerEvent> pending_, taken_;
};

}  // namespace backends::web
