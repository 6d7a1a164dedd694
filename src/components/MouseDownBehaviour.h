#pragma once
// Turns a pointer click on its object into a scene event, so any UI object can
// act as a button without a button widget.

#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"

class MouseDownBehaviour : public engine::Component {
    FF_COMPONENT(MouseDownBehaviour)
  public:
    engine::SceneEvent OnClick;

    static void Reflect(engine::TypeBuilder<MouseDownBehaviour>& t) {
        t.Field("OnClick", &MouseDownBehaviour::OnClick);
    }
    bool HandlesPointer() const override { return true; }
    void OnPointerClick(const engine::PointerEventData&) override { OnClick.Invoke(); }
};
