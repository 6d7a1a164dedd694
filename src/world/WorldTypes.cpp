#include "world/WorldTypes.h"

#include "engine/core/Reflection.h"
#include "world/Enemy1.h"

void RegisterWorldTypes() { engine::TypeRegistry::Instance().Register<Enemy1>(); }
