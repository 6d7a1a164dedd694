#pragma once
// Base of every behaviour attached to a scene object. The engine calls, in this
// order over a component's life: Awake (created: when added to an active
// object, else when the object first becomes active), OnEnable, Start (before
// its first Update), Update (every frame), OnDisable, OnDestroy; and
// OnApplicationPause when the app goes to or comes back from the background.

#include <string_view>

#include "engine/core/Object.h"
#include "engine/routines/Routine.h"

namespace engine {

class Engine;
class GameObject;
class Scene;
class Transform;
struct PointerEventData;

class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    // Inline through pointers kept at attachment: routine bodies call these every frame.
    Transform& transform() const { return *transform_; }
    Scene& scene() const;
    Engine& engine() const { return *engine_; }

    // Registered type name (scene data, copies); see FF_COMPONENT.
    virtual std::string_view TypeName() const { return "Component"; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy, with OnEnable delivered.
    bool isActiveAndEnabled() const { return enabledState_; }
    bool IsDestroyed() const { return destroyPending_; }
    uint64_t CreationOrder() const { return order_; }

    // Starts a routine owned by this component; runs its first step at once.
    // Refused (returns an empty handle) when the object is not active.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base does nothing and tells the scene so: types without an Update of
    // their own cost nothing per frame after their first.
    virtual void Update() { updates_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Pointer notifications from the UI event system (see engine/ui).
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    // Whether this component wants pointer notifications (the event system
    // delivers to the first object up the hierarchy that has one).
    virtual bool HandlesPointer() const { return false; }

  private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;

    // Joins the object (an object's transform and engine never change).
    void AttachTo(GameObject& object);

    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;
    Engine* engine_ = nullptr;
    uint64_t order_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledState_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyPending_ = false;
    bool updates_ = true;  // false once the base Update ran: nothing to call
};

}  // namespace engine

// Declares the registered type name of a component class.
#define FF_COMPONENT(Name)                               \
  public:                                                \
    static constexpr std::string_view kTypeName = #Name; \
    std::string_view TypeName() const override {         \
        return kTypeName;                                \
    }                                                    \
                                                         \
  private:
