/*
 * Puts the game's component types into the engine's single type registry.
 */
#include "components/ComponentTypes.h"

#include "components/AdjustCameraRatio.h"
#include "components/AnimationCurveBehaviour.h"
#include "components/MobileUtilsScript.h"
#include "components/MouseDownBehaviour.h"
#include "components/ObjectPool.h"
#include "components/PooledObject.h"
#include "components/Reset.h"
#include "components/Scale.h"

void RegisterComponentTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    // A new component type needs its include above and a line here, or scene files cannot name it.
    registry.Register<Reset>();
    registry.Register<AnimationCurveBehaviour>();
    registry.Register<Scale>();
    registry.Register<ObjectPool>();
    registry.Register<PooledObject>();
    registry.Register<AdjustCameraRatio>();
    registry.Register<MouseDownBehaviour>();
    registry.Register<MobileUtilsScript>();
}
