#pragma once
// Two handlers bound in scene data.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

class EventScript : public engine::Component {
    FF_COMPONENT(EventScript)
  public:
    static void Reflect(engine::TypeBuilder<EventScript>& t) {
        t.Method("CheckHold", &EventScript::CheckHold).Method("ResetGame", &EventScript::ResetGame);
    }

    // Logs whether the finger is on the screen.
    void CheckHold();
    // Does nothing.
    void ResetGame() {}
};
