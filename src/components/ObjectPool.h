#pragma once
// A pool of inactive copies of one template (a scene object with a
// PooledObject). The pool lives on a scene object of its own, named after the
// template followed by " Pool", which survives scene loads and holds the
// copies as its children. The copy returned last is handed out first.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

class PooledObject;

class ObjectPool : public engine::Component {
    FF_COMPONENT(ObjectPool)
  public:
    // A new pool for prefab; inside the scene editor an active pool object of the
    // same name is shared instead.
    static ObjectPool* GetPool(PooledObject& prefab);

    // A listed copy, activated; a new one when none is listed (active only if the
    // template is) or when the listed one was destroyed (then activated).
    PooledObject* GetObject();
    // Deactivates copy and lists it (no ownership or duplicate check).
    void AddObject(PooledObject& copy);
    // A new copy of the template under the pool, keeping its local placement; not listed.
    PooledObject* CreateNew();
    // Number of listed copies.
    int AvailableObjectsCount() const { return static_cast<int>(_availableObjects.size()); }

    static void Reflect(engine::TypeBuilder<ObjectPool>&) {}

  private:
    std::vector<engine::Ref<PooledObject>> _availableObjects;
    engine::Ref<PooledObject> _template;
};
