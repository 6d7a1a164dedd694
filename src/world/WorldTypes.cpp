/*
 * Adds three world components to the shared type registry; another component that scene data names
 * needs registering too.
 */
#include "world/WorldTypes.h"

#include "engine/core/Reflection.h"
#include "world/Enemy1.h"
#include "world/GroupVariant.h"
#include "world/StarScript.h"

void RegisterWorldTypes() {
    engine::TypeRegistry::Instance().Register<Enemy1>();
    engine::TypeRegistry::Instance().Register<GroupVariant>();
    engine::TypeRegistry::Instance().Register<StarScript>();
}
