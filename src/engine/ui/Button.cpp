/*
 * Counts presses and keeps one graphic tinted to match the button's state. Press, release,
 * enabling and each Update end in RefreshTint, which works out the tint afresh from interactable
 * and the press count.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace engine {

void Button::Reflect(TypeBuilder<Button>& t) {
    t.Field("onClick", &Button::onClick)
        .Field("interactable", &Button::interactable)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor);
}

Graphic* Button::TargetGraphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return gameObject().GetComponent<Graphic>();
}

void Button::SetInteractable(bool on) {
    interactable = on;
    RefreshTint();
}

void Button::OnPointerDown(const PointerEventData&) {
    ++pressCount_;
    RefreshTint();
}

void Button::OnPointerUp(const PointerEventData&) {
    // A release can come after OnDisable has zeroed the count; at -1, the next press would only
    // reach 0 and not show.
    if (pressCount_ > 0) --pressCount_;
    RefreshTint();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (interactable) onClick.Invoke();
}

void Button::OnEnable() {
    RefreshTint();
}

void Button::OnDisable() {
    pressCount_ = 0;  // a release to an inactive object is not delivered
    // Uses tinted_, not TargetGraphic(), because the target may have changed since the tint was
    // put on.
    if (Graphic* g = tinted_.Get()) g->SetStateTint(Color::White());
    tinted_.Reset();
}

void Button::Update() {
    RefreshTint();
}

void Button::RefreshTint() {
    Graphic* target = TargetGraphic();
    // Without this, a graphic that is no longer the target would keep its last shade.
    if (Graphic* old = tinted_.Get(); old && old != target) old->SetStateTint(Color::White());
    tinted_ = target;
    if (!target) return;
    target->SetStateTint(!interactable ? disabledColor
                         : IsPressed() ? pressedColor
                                       : Color::White());
}

}  // namespace engine
