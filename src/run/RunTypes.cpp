/*
 * Adds the run controller and the scrolling pieces to the process-wide type registry.
 */
#include "run/RunTypes.h"

#include "engine/core/Reflection.h"
#include "run/GameController.h"
#include "run/RunDown.h"

void RegisterRunTypes() {
    engine::TypeRegistry::Instance().Register<GameController>();
    engine::TypeRegistry::Instance().Register<RunDown>();
}
