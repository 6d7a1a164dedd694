#include "components/ComponentTypes.h"

#include "components/AnimationCurveBehaviour.h"
#include "components/Reset.h"

void RegisterComponentTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Register<Reset>();
    registry.Register<AnimationCurveBehaviour>();
}
