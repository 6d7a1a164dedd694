/*
 * Connects a template and its copies to their pools. Create tops up the template's pool, while a
 * copy uses its Pool field to go back or to be re-parented, and each path checks first that the
 * pool still exists.
 */
#include "components/PooledObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {
// A pool whose destroy is pending counts as gone already.
bool Exists(const engine::Ref<ObjectPool>& pool) {
    return pool && !pool->IsDestroyed();
}
}  // namespace

void PooledObject::Create(int count) {
    CheckPoolInstance();
    // The shortfall is computed once, before the loop: count 5 with 2 listed makes 3 copies.
    for (int n = count - _poolInstanceForTemplate->AvailableObjectsCount(); n >= 1; --n)
        if (PooledObject* copy = _poolInstanceForTemplate->CreateNew()) copy->ReturnToPool();
}

void PooledObject::ReturnToPool() {
    if (Exists(Pool))
        Pool->AddObject(*this);
    else
        scene().Destroy(&gameObject());
}

void PooledObject::SetParent(engine::Transform* parent) {
    if (!parent && Exists(Pool)) parent = &Pool->transform();
    if (parent) transform().SetParent(parent, true);
}

void PooledObject::CheckPoolInstance() {
    if (!Exists(_poolInstanceForTemplate)) _poolInstanceForTemplate = ObjectPool::GetPool(*this);
}
