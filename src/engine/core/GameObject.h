/*
 * Keeps an object's transform and components together and answers lookups on them. Active state
 * has two layers: activeSelf_ is the object's own flag, while activeInHierarchy() also asks the
 * ancestors through the transforms. Typed lookups go through ComponentCast, so T may be an
 * interface as well as a component class, and they pass over components marked destroyPending_.
 */
#pragma once
// A scene object: name, tag, layer, its own active flag, a transform and the
// components it owns.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class Engine;

class GameObject : public Object {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return scene_; }
    Engine& engine() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Switches the own active flag; components below follow (enable, disable).
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool IsDestroyed() const { return destroyPending_; }
    bool SurvivesSceneLoad() const { return dontDestroyOnLoad_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        // A static_cast is enough: the overload returns the very object just made as a T.
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        // Runs in the order of attachment, so the earliest of several matches wins.
        for (auto& c : components_)
            if (!c->destroyPending_)
                if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    Component* GetComponentByTypeName(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Called by Transform when the parent changes.
    void OnHierarchyActiveChanged(bool wasActive);

  private:
    friend class Scene;
    void PropagateActivation(bool nowActive);
    void CollectActiveSubtree(std::vector<GameObject*>& out);
    void ActivateComponents();
    void DeactivateComponents();

    Scene& scene_;
    // Held by value; components keep its address from AttachTo on, so it must not move while they
    // live.
    Transform transform_;
    // Pointers returned by AddComponent and the lookups stay valid when this vector grows, since
    // it moves only the owners.
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    bool dontDestroyOnLoad_ = false;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // The object itself is tried before its children, and a child's whole subtree before the next
    // child. An inactive object is skipped here unless includeInactive is set.
    if (includeInactive || activeInHierarchy())
        if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

}  // namespace engine
