/*
 * Creates, copies, runs and destroys the objects and components of a scene. Objects own their
 * components, while the component, updater, start and destroy lists hold plain pointers to them,
 * so an entry has to leave those lists before its owner is freed. A registered component waits in
 * the start queue, gets Start from RunStart, and from then on is eligible for RunUpdate. Destroy
 * just flags and queues; FlushDestroyed runs the callbacks, then sweeps the lists and frees the
 * memory. Loading and Instantiate build with loading_ set and wake the new objects afterwards.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/Reflection.h"

namespace engine {

Scene::~Scene() {
    // Teardown: no callbacks (other objects may already be gone), just free.
    engine_.routines().StopEverything();
    components_.clear();
    updaters_.clear();
    // Components are freed newest object first while every GameObject is still allocated; the
    // objects themselves go in the next step.
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) (*it)->components_.clear();
    objects_.clear();
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* go = objects_.back().get();
    if (parent) go->transform().SetParent(parent, false);
    return go;
}

// Copies depth first, parent before children, and records each original object and component with
// its copy in copies, which Instantiate needs to redirect references.
GameObject* Scene::CopyTree(const GameObject& original, Transform* parent, ObjectRemap& copies) {
    GameObject* copy = CreateGameObject(original.name);
    copies[&original] = copy;
    copy->tag = original.tag;
    copy->layer = original.layer;
    copy->activeSelf_ = original.activeSelf_;
    Transform& t = copy->transform();
    t.SetLocalPosition(original.transform().localPosition());
    t.SetLocalRotation(original.transform().localRotation());
    t.SetLocalScale(original.transform().localScale());
    if (parent) {
        // Keep the local placement relative to the new parent.
        t.parent_ = parent;
        parent->children_.push_back(&t);
        t.Invalidate(Transform::kAll);
    }
    // Components already waiting for destruction, or whose type is not in the registry, are left
    // out of the copy.
    for (auto& c : original.components_) {
        if (c->destroyPending_) continue;
        const TypeInfo* type = TypeRegistry::Instance().Find(c->TypeName());
        if (!type) continue;
        std::unique_ptr<Component> clone = type->create();
        TypeRegistry::Instance().CopyFields(*c, *clone);
        clone->enabled_ = c->enabled_;
        clone->AttachTo(*copy);
        // A fresh number, not the original's: RunStart sorts by order_ and relies on the numbers
        // being unique.
        clone->order_ = NextOrder();
        // The pointer is recorded before the move below, which leaves clone empty.
        copies[c.get()] = clone.get();
        copy->components_.push_back(std::move(clone));
        RegisterComponent(copy->components_.back().get());
    }
    for (Transform* child : original.transform().children())
        CopyTree(child->gameObject(), &t, copies);
    return copy;
}

GameObject* Scene::Instantiate(const GameObject& original, Transform* parent) {
    // Saved rather than assumed false: during a load the copy stays silent and EndLoad wakes it
    // with the rest.
    bool wasLoading = loading_;
    loading_ = true;  // build silently, then wake the whole copy at once
    // CopyTree appends to objects_, so the copy is everything from this index on.
    size_t first = objects_.size();
    ObjectRemap copies;
    GameObject* copy = CopyTree(original, parent, copies);
    // References inside the original tree now point inside the copy.
    for (auto& [from, to] : copies)
        if (auto* component = dynamic_cast<Component*>(to))
            TypeRegistry::Instance().RemapFields(*component, copies);
    loading_ = wasLoading;
    // The size and the active state are read again on each turn, because a callback may create
    // objects or switch off one that has not been reached yet.
    if (!loading_)
        for (size_t i = first; i < objects_.size(); ++i)
            if (objects_[i]->activeInHierarchy()) objects_[i]->ActivateComponents();
    return copy;
}

// Flags the whole subtree, so a later Destroy of a child returns early and just the top object is
// queued. If the child was destroyed first, both are queued, and DestroyNow detaches the child
// before the parent's turn.
void Scene::MarkDestroyed(GameObject& object) {
    object.destroyPending_ = true;
    for (auto& c : object.components_) c->destroyPending_ = true;
    for (Transform* child : object.transform().children()) MarkDestroyed(child->gameObject());
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->destroyPending_) return;
    MarkDestroyed(*object);
    destroyQueue_.push_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->destroyPending_) return;
    component->destroyPending_ = true;
    componentDestroyQueue_.push_back(component);
}

// The mark goes on the topmost ancestor because Unload looks at roots alone.
void Scene::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform* root = &object->transform();
    while (root->parent()) root = root->parent();
    root->gameObject().dontDestroyOnLoad_ = true;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (!o->destroyPending_ && o->tag == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* Scene::Find(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->destroyPending_ && o->name == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->destroyPending_ && o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

// Walks one name per turn. For "Canvas/Score" (12 characters) the first turn takes 0 to 6 and sets
// start to 7, the second takes 7 to 12 and sets start to 13, which ends the loop. Among equal
// names the first match is taken and there is no backtracking. An empty path still runs one turn,
// looking for a root with an empty name.
GameObject* Scene::FindByPath(std::string_view path) const {
    Transform* current = nullptr;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        Transform* next = nullptr;
        if (!current) {
            for (auto& o : objects_)
                if (!o->destroyPending_ && !o->transform().parent() && o->name == part) {
                    next = &o->transform();
                    break;
                }
        } else {
            for (Transform* c : current->children())
                if (!c->gameObject().destroyPending_ && c->gameObject().name == part) {
                    next = c;
                    break;
                }
        }
        if (!next) return nullptr;
        current = next;
        start = end + 1;
    }
    return current ? &current->gameObject() : nullptr;
}

// Builds the path from the object upwards; FindByPath leads back to the same object when names are
// unique among siblings and contain no slash.
std::string Scene::PathOf(const GameObject& object) const {
    std::string path = object.name;
    for (const Transform* p = object.transform().parent(); p; p = p->parent())
        path = p->gameObject().name + "/" + path;
    return path;
}

// An outer walk gets list 0 and a walk nested in it list 1, so each call needs a matching
// ReleaseScratch. The lists are held by pointer, so a reference handed out earlier stays valid
// when scratch_ grows.
std::vector<GameObject*>& Scene::AcquireScratch() {
    if (scratchDepth_ == scratch_.size())
        scratch_.push_back(std::make_unique<std::vector<GameObject*>>());
    std::vector<GameObject*>& list = *scratch_[scratchDepth_++];
    list.clear();
    return list;
}

// startQueued_ keeps a component from entering the queue twice, and started_ keeps Start from
// running a second time.
void Scene::QueueStart(Component* c) {
    if (c->started_ || c->startQueued_) return;
    c->startQueued_ = true;
    startQueue_.push_back(c);
}

void Scene::RunStart() {
    if (startQueue_.empty()) return;
    std::vector<Component*>& batch = startBatch_;  // reused: steady frames allocate nothing
    batch.clear();
    // After the swap, components queued by a Start call land in startQueue_ and wait for the next
    // RunStart instead of changing the batch being walked.
    batch.swap(startQueue_);
    std::sort(batch.begin(), batch.end(),  // creation orders are unique
              [](Component* a, Component* b) { return a->order_ < b->order_; });
    for (Component* c : batch) {
        // Cleared even if the component is skipped below, so one that is disabled now can be
        // queued again later.
        c->startQueued_ = false;
        if (c->started_ || c->destroyPending_ || !c->enabledState_) continue;
        // Set before the call, so a QueueStart made from inside Start does nothing.
        c->started_ = true;
        c->Start();
    }
}

void Scene::RunUpdate() {
    if (pruneUpdaters_) {
        updaters_.erase(std::remove_if(updaters_.begin(), updaters_.end(),
                                       [](Component* c) { return !c->updates_; }),
                        updaters_.end());
        pruneUpdaters_ = false;
    }
    // Update may add components and make the vector reallocate, hence the index loop with a fixed
    // count.
    const size_t count = updaters_.size();  // components added now start next frame
    for (size_t i = 0; i < count; ++i) {
        Component* c = updaters_[i];
        if (c->updates_ && c->enabledState_ && c->started_ && !c->destroyPending_) {
            c->Update();
            // The entry is dropped at the start of the next pass; erasing it here would shift the
            // entries still to be visited.
            if (!c->updates_) pruneUpdaters_ = true;
        }
    }
}

// Unlike RunUpdate this does not ask for started_, so an enabled component can be told of a pause
// before its Start.
void Scene::DeliverPause(bool paused) {
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c->enabledState_ && !c->destroyPending_) c->OnApplicationPause(paused);
    }
}

// Works in separate walks over the subtree: deactivate everything, then call OnDestroy, then flag
// and stop routines, then unlink from the parent. No OnDestroy here runs before the whole subtree
// was deactivated. The memory is freed later, by FlushDestroyed.
void Scene::DestroyNow(GameObject& object, bool callbacks) {
    if (callbacks) {
        std::vector<Transform*> stack{&object.transform()};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            t->gameObject().DeactivateComponents();
            for (Transform* child : t->children()) stack.push_back(child);
        }
        stack = {&object.transform()};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            for (auto& c : t->gameObject().components_)
                if (c->awoken_) {
                    // Cleared before the call, so OnDestroy runs once even if the component is
                    // also in the component queue or its object is reached again.
                    c->awoken_ = false;
                    c->OnDestroy();
                }
            for (Transform* child : t->children()) stack.push_back(child);
        }
    }
    // Walks the tree afresh after the callbacks, so children they attached are flagged too and
    // their routines stopped.
    std::vector<Transform*> stack{&object.transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject().destroyPending_ = true;
        for (auto& c : t->gameObject().components_) {
            c->destroyPending_ = true;
            engine_.routines().StopAll(c->Id());
        }
        for (Transform* child : t->children()) stack.push_back(child);
    }
    // The parent may outlive this object, so its child list must not keep a pointer to a transform
    // about to be freed. Links inside the subtree can stay, as it goes as a whole.
    if (Transform* parent = object.transform().parent()) {
        auto& siblings = parent->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object.transform()),
                       siblings.end());
        object.transform().parent_ = nullptr;
        object.transform().Invalidate(Transform::kAll);
    }
}

void Scene::FlushDestroyed() {
    bool any = false;
    // Callbacks may destroy more: keep going until both queues are empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        any = true;
        std::vector<Component*> comps;
        // Swapping leaves an empty queue for whatever the callbacks below destroy; the outer loop
        // picks that up.
        comps.swap(componentDestroyQueue_);
        for (Component* c : comps) {
            if (c->enabledState_) {
                c->enabledState_ = false;
                c->OnDisable();
            }
            engine_.routines().StopAll(c->Id());
            if (c->awoken_) c->OnDestroy();
            c->awoken_ = false;
        }
        std::vector<GameObject*> objs;
        objs.swap(destroyQueue_);
        for (GameObject* o : objs) DestroyNow(*o, true);
    }
    if (!any) return;
    // The pointer lists are swept first because the test reads the flag through the pointer, which
    // needs the component alive. Freeing components and then objects comes last.
    auto dead = [](Component* c) { return c->destroyPending_; };
    components_.erase(std::remove_if(components_.begin(), components_.end(), dead),
                      components_.end());
    updaters_.erase(std::remove_if(updaters_.begin(), updaters_.end(), dead), updaters_.end());
    startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(), dead),
                      startQueue_.end());
    for (auto& o : objects_) {
        auto& cs = o->components_;
        cs.erase(std::remove_if(cs.begin(), cs.end(), [](auto& c) { return c->destroyPending_; }),
                 cs.end());
    }
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](auto& o) { return o->destroyPending_; }),
                   objects_.end());
}

// Destroying the roots is enough, since Destroy flags their children. It just queues, so objects_
// does not change during the loop.
void Scene::Unload() {
    for (auto& o : objects_)
        if (!o->transform().parent() && !o->dontDestroyOnLoad_ && !o->destroyPending_)
            Destroy(o.get());
    FlushDestroyed();
}

// Notes the list sizes and the order counter, so that CancelLoad can cut back to them and EndLoad
// knows where the new objects begin.
void Scene::BeginLoad() {
    loading_ = true;
    loadStart_ = objects_.size();
    loadComponentStart_ = components_.size();
    loadOrderStart_ = order_;
}

// updaters_ may already be shorter than components_, so it is cut by the number of components
// added. With 10 components and 8 updaters before the load and 3 built since, 11 - (13 - 10) gives
// 8. This must happen before components_ is cut, as its size is part of the sum.
void Scene::CancelLoad() {
    // What the load built has only itself for parents and references. Its components
    // are the last ones on both lists (none has run, so none was dropped as not updating).
    updaters_.resize(updaters_.size() - (components_.size() - loadComponentStart_));
    components_.resize(loadComponentStart_);
    for (size_t i = objects_.size(); i > loadStart_; --i) objects_[i - 1]->components_.clear();
    objects_.resize(loadStart_);
    order_ = loadOrderStart_;
    loading_ = false;
}

void Scene::EndLoad() {
    // Cleared before the loop, so an Instantiate made from a callback wakes its copy itself.
    loading_ = false;
    for (size_t i = loadStart_; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (!o->destroyPending_ && o->activeInHierarchy()) o->ActivateComponents();
    }
}

}  // namespace engine
