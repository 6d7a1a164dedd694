#pragma once
// Base of poolable components. On a template it reaches the template's pool
// (made on first use); on a copy it knows the pool that owns the copy.
// Derived kinds need FF_COMPONENT, a Reflect and registration, since copies
// are made through the type registry.

#include "components/ObjectPool.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

class PooledObject : public engine::Component {
    FF_COMPONENT(PooledObject)
  public:
    // On a copy: the pool that owns it.
    engine::Ref<ObjectPool> Pool;

    // On a template: a copy from its pool as a T (nullptr if the copy is no T).
    template <class T>
    T* GetPooledInstance() {
        CheckPoolInstance();
        return dynamic_cast<T*>(_poolInstanceForTemplate->GetObject());
    }
    // On a template: makes copies until its pool lists at least count.
    void Create(int count);
    // On a copy: back to its pool, or destroyed when the pool is gone.
    void ReturnToPool();
    // On a copy: attaches it under parent (nullptr: back under its pool), keeping
    // its world placement. Without parent and pool it stays where it is.
    void SetParent(engine::Transform* parent);

    static void Reflect(engine::TypeBuilder<PooledObject>&) {}

  private:
    // Gives the template its pool if it has none (or its pool was destroyed).
    void CheckPoolInstance();

    engine::Ref<ObjectPool> _poolInstanceForTemplate;
};
