#pragma once
// The scene owns every scene object (flat, in creation order; the hierarchy
// lives in the transforms). Finds return active objects only. Destroys are
// deferred to the end of the frame.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Codecs.h"
#include "engine/core/GameObject.h"

namespace engine {

class Engine;

class Scene {
  public:
    explicit Scene(Engine& engine) : engine_(engine) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // Copies original with its children and components (registered field values
    // are copied, see TypeRegistry). Awake/OnEnable run for the copy if it is active.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Marks a root object (and so its children) to survive the next scene load.
    void DontDestroyOnLoad(GameObject* object);

    GameObject* FindWithTag(std::string_view tag) const;
    GameObject* Find(std::string_view name) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType() const {
        for (Component* c : components_)
            if (!c->IsDestroyed() && c->gameObject().activeInHierarchy())
                if (auto* t = ComponentCast<T>(c)) return t;
        return nullptr;
    }
    // The object at a path of names from a root ("Canvas/Score"), active or not.
    GameObject* FindByPath(std::string_view path) const;
    std::string PathOf(const GameObject& object) const;

    // Destroys every object not marked to survive, at once, with callbacks.
    void Unload();

    // While loading, objects and components are built without lifecycle calls;
    // EndLoad then wakes the active ones in creation order.
    void BeginLoad();
    void EndLoad();
    // Drops everything built since BeginLoad, without callbacks (none has run):
    // the scene is as it was before.
    void CancelLoad();
    bool IsLoading() const { return loading_; }

    size_t ObjectCount() const { return objects_.size(); }
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }

    // Frame steps, called by Engine::step.
    void RunStart();
    void RunUpdate();
    void FlushDestroyed();
    void DeliverPause(bool paused);

    // A cleared list for a walk over objects; walks may nest (callbacks toggle other
    // objects), so each nesting level gets its own list, kept for reuse.
    std::vector<GameObject*>& AcquireScratch();
    void ReleaseScratch() { --scratchDepth_; }

    // Internal bookkeeping used by GameObject.
    uint64_t NextOrder() { return ++order_; }
    void RegisterComponent(Component* c) {
        components_.push_back(c);
        updaters_.push_back(c);
    }
    void QueueStart(Component* c);

  private:
    void MarkDestroyed(GameObject& object);
    void DestroyNow(GameObject& object, bool callbacks);
    GameObject* CopyTree(const GameObject& original, Transform* parent, ObjectRemap& copies);

    Engine& engine_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order
    // The same, less those found to have no Update of their own (dropped before a pass).
    std::vector<Component*> updaters_;
    bool pruneUpdaters_ = false;
    std::vector<Component*> startQueue_, startBatch_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<std::unique_ptr<std::vector<GameObject*>>> scratch_;
    size_t scratchDepth_ = 0;
    size_t loadStart_ = 0;
    size_t loadComponentStart_ = 0;
    uint64_t loadOrderStart_ = 0;
    uint64_t order_ = 0;
    bool loading_ = false;
};

}  // namespace engine
