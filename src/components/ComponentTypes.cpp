#include "components/ComponentTypes.h"

#include "components/AnimationCurveBehaviour.h"
#include "components/ObjectPool.h"
#include "components/PooledObject.h"
#include "components/Reset.h"
#include "components/Scale.h"

void RegisterComponentTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Register<Reset>();
    registry.Register<AnimationCurveBehaviour>();
    registry.Register<Scale>();
    registry.Register<ObjectPool>();
    registry.Register<PooledObject>();
}
