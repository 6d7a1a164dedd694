#pragma once
// A clickable UI widget: a press and release on it invokes onClick. While
// pressed its target graphic is shaded with pressedColor; while not
// interactable with disabledColor, and clicks are ignored (the button still
// takes the press, so nothing below it gets it).

#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Button : public Component {
    FF_COMPONENT(Button)
  public:
    SceneEvent onClick;
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // none: the graphic on this object
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    static void Reflect(TypeBuilder<Button>& t);

    // The graphic that shows the button's state, or nullptr.
    Graphic* TargetGraphic() const;
    bool IsPressed() const { return pressCount_ > 0; }
    // Sets interactable and shows it at once (direct writes show from the next Update).
    void SetInteractable(bool on);

    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void RefreshTint();

    int pressCount_ = 0;   // pointers holding the button down
    Ref<Graphic> tinted_;  // the graphic carrying this button's tint
};

}  // namespace engine
