/*
 * Works out which objects become active or inactive and sends their components the matching
 * callbacks. A change is found by comparing activeInHierarchy() before and after; only a real
 * difference walks the subtree. The awoken_ and enabledState_ flags keep a component from getting
 * the same callback twice when callbacks add components or toggle objects. AddComponent runs the
 * same steps at once on an object that is already active.
 */
#include "engine/core/GameObject.h"

#include "engine/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(scene), transform_(*this) {}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const {
    return scene_.engine();
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Must be read before the flag changes. Under an inactive parent, SetActive(true) gives false
    // before and false after, so no callback runs.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    OnHierarchyActiveChanged(was);
}

void GameObject::OnHierarchyActiveChanged(bool wasActive) {
    bool now = activeInHierarchy();
    if (now != wasActive && !scene_.IsLoading()) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool nowActive) {
    // Collect first, in hierarchy order: callbacks may re-parent or toggle objects
    // while we walk.
    std::vector<GameObject*>& affected = scene_.AcquireScratch();
    CollectActiveSubtree(affected);
    for (GameObject* go : affected) {
        // An earlier callback may have switched this object back, so its present state decides.
        if (go->activeInHierarchy() != nowActive) continue;
        if (nowActive)
            go->ActivateComponents();
        else
            go->DeactivateComponents();
    }
    scene_.ReleaseScratch();
}

void GameObject::CollectActiveSubtree(std::vector<GameObject*>& out) {
    out.push_back(this);
    // A child whose own flag is off was inactive before and stays so, with its whole subtree.
    for (Transform* child : transform_.children())
        if (child->gameObject().activeSelf_) child->gameObject().CollectActiveSubtree(out);
}

void GameObject::ActivateComponents() {
    // Indexed because Awake or OnEnable may add components and reallocate the vector; the
    // components themselves do not move.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyPending_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        // Awake may have deactivated the object; the remaining components then wait for the next
        // activation.
        if (!activeInHierarchy()) return;
        if (c->enabled_ && !c->enabledState_ && !c->destroyPending_) {
            c->enabledState_ = true;
            c->OnEnable();
            scene_.QueueStart(c);
        }
    }
}

void GameObject::DeactivateComponents() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->enabledState_) continue;
        c->enabledState_ = false;
        c->OnDisable();
        engine().routines().StopAll(c->Id());
    }
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // Comes before Awake, which may already use the transform and the engine.
    c->AttachTo(*this);
    c->order_ = scene_.NextOrder();
    components_.push_back(std::move(component));
    scene_.RegisterComponent(c);
    // awoken_ stays false here, so ActivateComponents can deliver Awake later.
    if (scene_.IsLoading() || !activeInHierarchy()) return c;
    c->awoken_ = true;
    c->Awake();
    if (c->enabled_ && !c->enabledState_ && !c->destroyPending_ && activeInHierarchy()) {
        c->enabledState_ = true;
        c->OnEnable();
        scene_.QueueStart(c);
    }
    return c;
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
    for (auto& c : components_)
        if (!c->destroyPending_ && c->TypeName() == typeName) return c.get();
    return nullptr;
}

}  // namespace engine
