#pragma once
// Small helpers on any component.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

struct ComponentExtensions {
    // The T on component's scene object; adds one when the object has none.
    template <class T>
    static T* GetOrAddComponent(engine::Component& component) {
        engine::GameObject& object = component.gameObject();
        if (T* found = object.GetComponent<T>()) return found;
        return object.AddComponent<T>();
    }
};
