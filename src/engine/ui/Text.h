#pragma once
// A UI widget that draws a text in its rectangle with the default font.
// fontSize is in canvas units (ascent to descent), so text scales with the
// canvas and with local scale. Rotation does not turn text: it is laid out in
// the pixel rectangle around the (turned) widget.

#include <string>

#include "engine/media/Text.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
    FF_COMPONENT(Text)
  public:
    std::string text;
    float fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;

    static void Reflect(TypeBuilder<Text>& t);
    void SetText(std::string value) { text = std::move(value); }
    void DrawUI(UIDrawContext& ctx) override;
};

}  // namespace engine
