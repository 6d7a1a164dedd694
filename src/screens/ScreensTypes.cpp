/*
 * Makes the play screen and the continue panel known to the type registry.
 */
#include "screens/ScreensTypes.h"

#include "engine/core/Reflection.h"
#include "screens/SaveME.h"
#include "screens/UIManager.h"

void RegisterScreensTypes() {
    engine::TypeRegistry::Instance().Register<UIManager>();
    engine::TypeRegistry::Instance().Register<SaveME>();
}
