/*
 * Reuses copies of one prefab: GetObject hands out a returned copy or makes a new one, and
 * AddObject deactivates a copy and lists it again. New copies are placed under the pool's
 * transform and point back to it through Pool.
 */
#include "components/ObjectPool.h"

#include <string>

#include "components/PooledObject.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

ObjectPool* ObjectPool::GetPool(PooledObject& prefab) {
    engine::Scene& scene = prefab.scene();
    std::string name = prefab.gameObject().name + " Pool";
    // Only development mode looks for an existing pool by name; otherwise each call creates
    // another, so callers should keep the pointer.
    if (prefab.engine().IsDevelopmentMode())
        if (engine::GameObject* existing = scene.Find(name))
            if (auto* pool = existing->GetComponent<ObjectPool>()) return pool;
    engine::GameObject* poolObject = scene.CreateGameObject(name);
    scene.DontDestroyOnLoad(poolObject);
    auto* pool = poolObject->AddComponent<ObjectPool>();
    pool->_template = &prefab;
    return pool;
}

PooledObject* ObjectPool::GetObject() {
    if (_availableObjects.empty()) return CreateNew();
    engine::Ref<PooledObject> listed = _availableObjects.back();
    _availableObjects.pop_back();
    // A destroy that is only pending counts as done: the copy is gone at the frame's end.
    PooledObject* copy = listed.Get();
    // A listed copy may have been destroyed while it waited; a new one takes its place.
    if (!copy || copy->IsDestroyed()) copy = CreateNew();
    if (copy) copy->gameObject().SetActive(true);
    return copy;
}

void ObjectPool::AddObject(PooledObject& copy) {
    copy.gameObject().SetActive(false);
    _availableObjects.push_back(&copy);
}

PooledObject* ObjectPool::CreateNew() {
    // Without a template there is nothing to copy, and GetObject passes the null on to its caller.
    if (!_template) return nullptr;
    engine::GameObject* object = scene().Instantiate(_template->gameObject());
    object->transform().SetParent(&transform(), false);
    auto* copy = object->GetComponent<PooledObject>();
    if (copy) copy->Pool = this;
    return copy;
}
