#pragma once
// The immediate-mode overlay: components that implement OverlayDrawer are
// asked every rendered frame, after the world and the canvases, to draw
// directly in screen pixels (origin top left, y down).

#include <string_view>

#include "engine/core/Math.h"
#include "engine/media/DrawList.h"
#include "engine/media/Text.h"

namespace engine {

class UISystem;

struct GUIStyle {
    TextAnchor alignment = TextAnchor::UpperLeft;
    float fontSize = 24;  // pixels, ascent to descent
    Color textColor = Color::White();
};

class Overlay {
  public:
    Overlay(DrawList& list, UISystem& ui) : list_(list), ui_(ui) {}

    // Draws text placed in pixelRect (origin top left) by the style's alignment;
    // it may overflow the rectangle. Nothing is drawn without a font.
    void Label(Rect pixelRect, std::string_view text, const GUIStyle& style);

  private:
    DrawList& list_;
    UISystem& ui_;
};

class OverlayDrawer {
  public:
    virtual ~OverlayDrawer() = default;
    // Called once per rendered frame, in creation order, on active and enabled components.
    virtual void OnGUI(Overlay& overlay) = 0;
};

}  // namespace engine
