#pragma once
// Marks a sound button in the scene; it has no behaviour of its own.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

class SoundButton : public engine::Component {
    FF_COMPONENT(SoundButton)
  public:
    static void Reflect(engine::TypeBuilder<SoundButton>&) {}
};
