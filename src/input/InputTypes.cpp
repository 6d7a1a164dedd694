/*
 * Adds the three finger-input component classes to the shared type registry; a new one needs its
 * own call here.
 */
#include "input/InputTypes.h"

#include "engine/core/Reflection.h"
#include "input/EventScript.h"
#include "input/FingerController.h"
#include "input/PlayerControl.h"

void RegisterInputTypes() {
    engine::TypeRegistry::Instance().Register<FingerController>();
    engine::TypeRegistry::Instance().Register<PlayerControl>();
    engine::TypeRegistry::Instance().Register<EventScript>();
}
