#pragma once
// Base of the UI widgets that draw into their rectangle (Image, Text). Only
// objects with a raycast-target graphic are hit by pointer raycasts; an
// invisible (alpha 0) graphic still is, which makes input areas.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/media/DrawList.h"
#include "engine/ui/UILayout.h"

namespace engine {

template <class T>
class TypeBuilder;
class UISystem;

struct UIDrawContext {
    DrawList& list;
    UISystem& ui;  // the default font
    const UILayout& layout;
};

class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;

    // Colour to draw with: color times the state tint.
    Color DrawColor() const;
    // Multiplier a Button puts on its target graphic (pressed, disabled); white otherwise.
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color tint) { stateTint_ = tint; }

    // Appends this frame's triangles for the rectangle in ctx.layout.
    virtual void DrawUI(UIDrawContext& ctx) = 0;

  protected:
    // Registers the fields every graphic shares; call from the widget's Reflect.
    template <class T>
    static void ReflectGraphic(TypeBuilder<T>& t) {
        t.Field("color", static_cast<Color T::*>(&Graphic::color))
            .Field("raycastTarget", static_cast<bool T::*>(&Graphic::raycastTarget));
    }

  private:
    Color stateTint_ = Color::White();
};

}  // namespace engine
